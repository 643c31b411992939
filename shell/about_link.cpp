/*
 * Fills the About and update-check hooks with lambdas that capture this link; both do nothing
 * until Attach has given them the App and built the update check.
 */
#include "shell/about_link.h"

#include "about/update_check.h"
#include "about/win_infos.h"
#include "shell/app.h"

namespace shell {

AboutLink::AboutLink() = default;
AboutLink::~AboutLink() = default;

void AboutLink::FillHooks(AppHooks& hooks) {
    hooks.ShowAbout = [this](bool donationReminder) {
        if (!app_) return;
        about::WinInfos::ShowAbout(app_->settings(), app_->version(), donationReminder);
    };
    hooks.SendUpdateRequest = [this] {
        if (check_) check_->SendRequest();
    };
}

void AboutLink::Attach(App& app) {
    app_ = &app;
    // The check is built from the App's short version and replaces any earlier one.
    check_ = std::make_unique<about::UpdateCheck>(app.version().ShortVersion);
}

} // namespace shell
