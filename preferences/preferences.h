// The preferences of the application: the file read at opening and written at close, and the
// preferences window, which this object creates on first use and keeps for the whole run.
#pragma once

#include "preferences/prefs_reader.h"
#include "preferences/win_prefs.h"

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

struct Settings;

namespace prefs {

struct PrefsRecord;

class Preferences : public QObject {
    Q_OBJECT
public:
    Preferences(Settings& app, WinPrefsHooks hooks);
    ~Preferences() override;

    // WinPrefs(): the preferences window, built and opened on first use. Built by the reader, it
    // floats above the main window the reader was given.
    WinPrefs& Window();
    bool WindowExists() const { return !window_.isNull(); }

    // App.PrefsCharger: reads "Tessarune Prefs.txt" in the data folder, sets Fncts::AffHelpTag from
    // its hidden key "Afficher HelpTag" (True without one), reports any window but winMain already
    // open (Fncts::CtrlFenetrOuv), then stores the file's values in the settings record after giving
    // every setting its default, pushes the values into the preferences window (hidden), places the
    // main window and the preferences window on the main display, and returns the load code: 0 read,
    // 1 no file or a read error, plus 2 for each "AffPref" line that is "True".
    // A read error (a path that is no regular file, such as a FIFO, a failed read, or a file beyond
    // the reader's limits) gives three beeps and an internal-error report; the lines read before it
    // apply.
    // Without a main window only the preferences window is placed.
    std::int8_t PrefsCharger(QWidget* winMain);
    // App.PrefsSauver: replaces the file with the settings and both windows' bounds, in one piece.
    // Nothing when the data folder is missing; a failed write gives three beeps and an
    // internal-error report, and the old file stays whole.
    void PrefsSauver(QWidget* winMain);

    // Opens the preferences file for reading, or gives null when it cannot; tests pass a device that
    // fails on purpose. By default (an empty opener) the file is opened as ReadPrefsFile opens it.
    using FileOpener = prefs::FileOpener;
    void setFileOpener(FileOpener opener) { openFile_ = std::move(opener); }

signals:
    // The check mark of the Preferences menu item.
    void prefsMarkChanged(bool marked);

private:
    void applyDefaults(WinPrefs& window);
    void fillControls(WinPrefs& window);

    Settings& app_;
    WinPrefsHooks hooks_;
    QPointer<QWidget> floatOver_;
    QPointer<WinPrefs> window_;
    FileOpener openFile_;
};

} // namespace prefs
