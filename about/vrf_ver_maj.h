// The update check's report: reads the waiting version file and shows its outcome.
#pragma once

#include <QString>

namespace Fncts {

// Deals with the text waiting in TexteVerMaJ once the program is idle. While DrapMenu is False it
// returns True at once (busy: call again later) and leaves everything as it is. Otherwise it takes
// the waiting text (TexteVerMaJ becomes empty at once, so a reply that arrives meanwhile waits for
// the next call), holds DrapMenu False while it works, reports the outcome through MyDialogBox as
// AlertVerAjour asks (False: only a new version, with one beep), then sets AlertVerAjour and
// DrapMenu True and returns False. Text from the network or its errors is only ever shown as plain
// text, laid out to fit the screen (about::shortenedForDialog), and the download page is opened only
// when about::isOpenableWebPage accepts it. With no text waiting it shows nothing. Interface thread
// only.
bool VrfVerMaJ(const QString& runningVersion, const QString& upToDateText, const QString& newVersionText,
               const QString& impossibleText, const QString& okCaption, const QString& historyCaption,
               const QString& webCaption, const QString& closeCaption);

} // namespace Fncts
