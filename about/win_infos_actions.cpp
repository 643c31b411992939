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

bool WinInfos::releaseActs(bool& pressedFlag, QWidget* control, double x, double y) {
    if (!pressedFlag) return false;
    pressedFlag = false;
    // Standard although the pointer may still be over the control, until it leaves and comes back.
    Fncts::StandardPointer(control);
    return x >= 0 && x <= control->width() && y >= 0 && y <= control->height();
}

bool WinInfos::Web2_MouseDown(double, double) {
    OnWeb2_ = true;
    return true;
}

void WinInfos::Web2_MouseUp(double x, double y) {
    if (releaseActs(OnWeb2_, Web2_, x, y)) OpenWebLink(Web2_);
}

void WinInfos::Web2_MouseEnter() {
    Fncts::PointingFinger(Web2_);
}

void WinInfos::Web2_MouseExit() {
    Fncts::StandardPointer(Web2_);
}

bool WinInfos::Web1_MouseDown(double, double) {
    OnWeb1_ = true;
    return true;
}

void WinInfos::Web1_MouseUp(double x, double y) {
    if (releaseActs(OnWeb1_, Web1_, x, y)) OpenWebLink(Web1_);
}

void WinInfos::Web1_MouseEnter() {
    Fncts::PointingFinger(Web1_);
}

void WinInfos::Web1_MouseExit() {
    Fncts::StandardPointer(Web1_);
}

bool WinInfos::Email2_MouseDown(double, double) {
    OnEmail2_ = true;
    return true;
}

void WinInfos::Email2_MouseUp(double x, double y) {
    if (releaseActs(OnEmail2_, Email2_, x, y)) OpenEmailLink(Email2_);
}

void WinInfos::Email2_MouseEnter() {
    Fncts::PointingFinger(Email2_);
}

void WinInfos::Email2_MouseExit() {
    Fncts::StandardPointer(Email2_);
}

bool WinInfos::Email1_MouseDown(double, double) {
    OnEmail1_ = true;
    return true;
}

void WinInfos::Email1_MouseUp(double x, double y) {
    if (releaseActs(OnEmail1_, Email1_, x, y)) OpenEmailLink(Email1_);
}

void WinInfos::Email1_MouseEnter() {
    Fncts::PointingFinger(Email1_);
}

void WinInfos::Email1_MouseExit() {
    Fncts::StandardPointer(Email1_);
}

void WinInfos::BevButtDon_MouseEnter() {
    Fncts::PointingFinger(BevButtDon_);
}

void WinInfos::BevButtDon_MouseExit() {
    Fncts::StandardPointer(BevButtDon_);
}

bool WinInfos::CanvDevLogo_MouseDown(double, double) {
    OnDevLogo_ = true;
    return true;
}

void WinInfos::CanvDevLogo_MouseUp(double x, double y) {
    if (releaseActs(OnDevLogo_, CanvDevLogo_, x, y)) openUrl(QUrl(kToolkitSite.toString()));
}

void WinInfos::CanvDevLogo_MouseEnter() {
    Fncts::PointingFinger(CanvDevLogo_);
}

void WinInfos::CanvDevLogo_MouseExit() {
    Fncts::StandardPointer(CanvDevLogo_);
}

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

void WinInfos::BevButtDon_Pressed() {
    Fncts::StandardPointer(BevButtDon_);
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
        if (platform::sessionEnding()) FermeFentr();
        return;
    }
    QDialog::reject();
}

bool WinInfos::Event_CancelClosing(bool /*appQuitting*/) {
    // Once the session ends nobody is there to press Ok: the close passes as Ok's does.
    if (DrapMovableModal_ && !platform::sessionEnding()) {
        Fncts::BeepNbT(1);
        return true;
    }
    DrapMovableModal_ = false;
    restoreIdleFlag();
    Fncts::WAcrashWinClose(this);
    return false;
}

void WinInfos::closeEvent(QCloseEvent* event) {
    // Whether the application is quitting changes nothing for this window.
    if (Event_CancelClosing(false)) {
        event->ignore();
        return;
    }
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
