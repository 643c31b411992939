// What the About window does while it is open: its links, its buttons and its close rules.
#include "about/about_controls.h"
#include "about/web_addresses.h"
#include "about/win_infos.h"
#include "platform/services.h"
#include "platform/session_end.h"
#include "platform/url_opener.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/text_helpers.h"
#include "utilities/window_helpers.h"

#include <QCloseEvent>
#include <QLabel>

namespace about {

namespace {

void openUrl(const QUrl& url) {
    platform::services().urls->open(url);
}

} // namespace

void WinInfos::ShowModal() {
    // Once the session ends nobody is there to read it: it closes at once, as its Ok button closes it.
    if (platform::sessionEnding()) {
        FermeFentr();
        return;
    }
    const platform::ModalScope modal;
    exec();
}

QString WinInfos::EmailSubject() const {
    return Localisation::Infos_SujetMail() + version_.ShortVersion + QLatin1Char(' ') + Fncts::TypeCompil() +
           QStringLiteral(" - ") + version_.BuildStamp;
}

void WinInfos::OpenWebLink(const QLabel* label) {
    openUrl(QUrl(label->text(), QUrl::StrictMode));
}

void WinInfos::OpenEmailLink(const QLabel* label) {
    openUrl(mailtoUrl(label->text(), EmailSubject()));
}

void WinInfos::CanvDevLogo_MouseUp() {
    openUrl(QUrl(kToolkitSite.toString()));
}

void WinInfos::BevButtDon_Pressed() {
    PointerExit(BevButtDon_);
    app_.DejaDonne = true;
    openUrl(payPageUrl());
    FermeFentr();
}

void WinInfos::BevButtDejDon_Pressed() {
    app_.DejaDonne = true;
    FermeFentr();
}

void WinInfos::BoutonOk_Pressed() {
    FermeFentr();
}

void WinInfos::FermeFentr() {
    DrapMovableModal_ = false;
    close();
}

void WinInfos::reject() {
    if (DrapMovableModal_) {
        // Once the session ends nobody is there to press Ok: the dismissal closes it as Ok does.
        if (platform::sessionEnding())
            FermeFentr();
        else
            Fncts::BeepNbT(1);
        return;
    }
    QDialog::reject();
}

void WinInfos::closeEvent(QCloseEvent* event) {
    if (DrapMovableModal_ && !platform::sessionEnding()) {
        Fncts::BeepNbT(1);
        event->ignore();
        return;
    }
    DrapMovableModal_ = false;
    restoreIdleFlag();
    Fncts::WAcrashWinClose(this);
    // Hides the window through reject(), which now passes, and ends the modal show.
    QDialog::closeEvent(event);
    event->accept();
}

void WinInfos::restoreIdleFlag() {
    if (idleFlagRestored_) return;
    idleFlagRestored_ = true;
    Fncts::DrapMenu = DrapMenuTemp_;
}

} // namespace about
