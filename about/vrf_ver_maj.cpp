/*
 * Turns the waiting update text into a report: it takes and clears the text, reads it with
 * about::readVersionFile, and shows a box chosen by the outcome and by AlertVerAjour, then opens a
 * page if a button asks for one. DrapMenu works as a busy flag: it is false while a report is
 * under way, and a call that finds it false returns true so the caller tries again later.
 */
#include "about/vrf_ver_maj.h"

#include "about/version_file.h"
#include "about/web_addresses.h"
#include "platform/services.h"
#include "platform/url_opener.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"

#include <utility>

namespace Fncts {

namespace {

void openPage(const QUrl& url) {
    platform::services().urls->open(url);
}

// The history page is derived from the address the program itself asked for, which the update
// check has already accepted; it still has to be a web address.
void openHistoryPage(const QString& address) {
    // Strict parsing makes a malformed address invalid instead of letting it be repaired.
    const QUrl url(address, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    // Only an http or https address with a host is opened; anything else is passed over silently.
    if (url.isValid() && web && !url.host().isEmpty()) openPage(url);
}

void openDownloadPage(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (about::isOpenableWebPage(url)) openPage(url);
}

} // namespace

bool VrfVerMaJ(const QString& runningVersion, const QString& upToDateText, const QString& newVersionText,
               const QString& impossibleText, const QString& okCaption, const QString& historyCaption,
               const QString& webCaption, const QString& closeCaption) {
    if (!DrapMenu) return true;
    // Cleared before any dialog, so a call made while a report's box is open returns busy instead
    // of reporting twice.
    DrapMenu = false;

    const about::VersionCheck check =
        about::readVersionFile(std::exchange(TexteVerMaJ, QString()), runningVersion);
    const bool interactive = AlertVerAjour;
    switch (check.outcome) {
    case about::VersionOutcome::Nothing:
        // AlertVerAjour is left as it was, so a silent setting still holds for the next text that
        // arrives.
        DrapMenu = true;
        return false;
    case about::VersionOutcome::Error:
        if (interactive) {
            BeepNbT(1);
            MyDialogBox(impossibleText,
                        about::shortenedForDialog(QStringLiteral("Server Error ") + check.errorText),
                        okCaption, QString(), QString(), kIconCaution);
        }
        break;
    case about::VersionOutcome::Malformed:
        if (interactive) {
            BeepNbT(1);
            MyDialogBox(impossibleText, QString(), okCaption, QString(), QString(), kIconCaution);
        }
        break;
    case about::VersionOutcome::UpToDate:
        // "Historique" is this box's cancel button, so Esc presses it; a box closed from its title bar
        // answers nothing and opens no page.
        if (interactive && MyDialogBox(upToDateText, about::shortenedForDialog(check.versionLine), okCaption,
                                       historyCaption, QString(), kIconNote, nullptr, true,
                                       platform::CloseAnswer::NoButton) == kDialogCancel)
            openHistoryPage(check.historyPage);
        break;
    case about::VersionOutcome::NewVersion: {
        // Silent mode still shows a new version, but announces it with one beep first.
        if (!interactive) BeepNbT(1);
        const int button = MyDialogBox(
            newVersionText, about::shortenedForDialog(check.versionLine + QLatin1Char('\n') + check.notes),
            webCaption, closeCaption, historyCaption, kIconNote);
        if (button == kDialogAction) openDownloadPage(check.downloadPage);
        if (button == kDialogAlternate) openHistoryPage(check.historyPage);
        break;
    }
    }

    // Any outcome other than Nothing turns silent mode off, so every later check reports fully.
    AlertVerAjour = true;
    DrapMenu = true;
    return false;
}

} // namespace Fncts
