// The About window and the update check, wired into the App's hooks.
#pragma once

#include "shell/app_hooks.h"

#include <memory>

class App;

namespace about {
class UpdateCheck;
}

namespace shell {

// The hooks are filled before the App exists and act once Attach has given them the App; the
// update check then lives as long as this link.
class AboutLink {
public:
    AboutLink();
    ~AboutLink();
    AboutLink(const AboutLink&) = delete;
    AboutLink& operator=(const AboutLink&) = delete;

    // ShowAbout: the About window with the App's settings and version data, plain or as the
    // donation reminder. SendUpdateRequest: the version-file request (silent when the caller has
    // set Fncts::AlertVerAjour False first).
    void FillHooks(AppHooks& hooks);
    void Attach(App& app);

    about::UpdateCheck* updateCheck() { return check_.get(); }

private:
    App* app_ = nullptr;
    std::unique_ptr<about::UpdateCheck> check_;
};

} // namespace shell
