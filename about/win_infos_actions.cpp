// What the About window does while it is open: its links, its buttons and its close rules.
#include "about/about_controls.h"
#include "about/web_addresses.h"
#include "about/win_infos.h"
#include "platform/services.h"
#include "platform/url_opener.h"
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
    exec();
}

QString WinInfos::EmailSubject() const {
    return QStringLiteral("A propos de Tessarune v.") + version_.shortVersion + QLatin1Char(' ') +
           Fncts::TypeCompil() + QStringLiteral(" - ") + version_.buildStamp;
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
        Fncts::BeepNbT(1);
        return;
    }
    QDialog::reject();
}

void WinInfos::closeEvent(QCloseEvent* event) {
    if (DrapMovableModal_) {
        Fncts::BeepNbT(1);
        event->ignore();
        return;
    }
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
