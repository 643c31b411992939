#include "preferences/preferences.h"

#include "preferences/prefs_reader.h"
#include "preferences/prefs_settings.h"
#include "preferences/prefs_writer.h"
#include "preferences/radio_group.h"
#include "preferences/window_placement.h"
#include "utilities/atomic_file.h"
#include "utilities/file_helpers.h"
#include "utilities/internal_error.h"
#include "utilities/module_values.h"
#include "utilities/path_text.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>

namespace prefs {

namespace {

// The load code is one signed byte: a file with very many "AffPref" lines must not wrap it round
// to a negative code, which the main window would take for "no display running".
constexpr int kLargestLoadCode = 127;

void reportError(const char* detail) {
    Fncts::BeepNbT(3);
    Fncts::showInternalError(Fncts::internalErrorHeadLine({QString::fromLatin1(detail)}));
}

WindowBounds boundsOf(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    return {window.x(), window.y(), window.width(), window.height()};
}

void place(QWidget& window, const WindowBounds& saved, std::optional<QPoint> fallback) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // A window never shown nor resized gets its size from its layout only when it is first shown:
    // measure it with that size now.
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    window.move(PlaceWindow({saved.left, saved.top}, window.size(), screen->geometry(), fallback));
}

} // namespace

Preferences::Preferences(Settings& app, WinPrefsHooks hooks) : app_(app), hooks_(std::move(hooks)) {}

Preferences::~Preferences() {
    delete window_.data();
}

WinPrefs& Preferences::Window() {
    if (!window_) {
        window_ = new WinPrefs(app_, hooks_, floatOver_);
        connect(window_, &WinPrefs::prefsMarkChanged, this, &Preferences::prefsMarkChanged);
        window_->Event_Opening();
    }
    return *window_;
}

std::int8_t Preferences::PrefsCharger(QWidget* winMain) {
    if (!window_) floatOver_ = winMain;
    int code = 0;
    QStringList lines;
    const auto file = Fncts::DossierPref ? Fncts::DossierPref->child(kPrefsFileName) : std::nullopt;
    if (!file || !file->exists()) {
        code = 1;
    } else {
        const PrefsLines read = ReadPrefsFile(file->path(), openFile_);
        lines = read.lines;
        if (!read.ok) {
            reportError("PrefsCharger, problem while reading file!");
            code = 1;
        }
    }

    const PrefsRecord record = ParsePrefs(lines);
    Fncts::AffHelpTag = record.AfficherHelpTag.value_or(true);
    // Only the main window may be open before the hidden preference has been read, so that no window
    // is shown before it could apply; the preferences window is made just below.
    Fncts::CtrlFenetrOuv({winMain});

    WinPrefs& window = Window();
    applyDefaults(window);
    StoreRecord(record, app_);
    for (int i = 0; i < record.AffPrefTrueLines && code + 2 <= kLargestLoadCode; ++i) code += 2;
    fillControls(window);

    if (winMain) place(*winMain, record.FenetreJeu, std::nullopt);
    place(window, record.FenetrePref, kPrefsWindowFallback);
    return static_cast<std::int8_t>(code);
}

// Each setting is given its default before its control is set, so the control's start-up check
// finds the two in agreement.
void Preferences::applyDefaults(WinPrefs& window) {
    ApplyDefaults(app_);
    window.hide();
    window.SetMark(false);
    window.SliderVol()->setValue(app_.VolSons);
    window.SliderTransp()->setValue(255 - app_.Transp);
    window.RadGrpAide()->setSelectedIndex(app_.Aide);
}

void Preferences::fillControls(WinPrefs& window) {
    window.EditFieldTpsCalcul()->setText(QString::number(app_.TpsCalcul));
    window.CheckBoxAffNbDir()->setChecked(app_.AffNbDir);
    window.SliderVol()->setValue(app_.VolSons);
    window.SliderTransp()->setValue(255 - app_.Transp);
    window.RadGrpAide()->setSelectedIndex(app_.Aide);
    window.CheckBoxSauvPart()->setChecked(app_.SauvPart);
    window.CheckBoxDiagAlert()->setChecked(app_.DiagAlert);
    window.CheckBoxAutoUpdt()->setChecked(app_.AutoCheckUpdt);
}

void Preferences::PrefsSauver(QWidget* winMain) {
    if (!Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true)) return;
    WinPrefs& window = Window();
    PrefsRecord record = RecordOfSettings(app_);
    record.AffPref = window.isVisible();
    if (winMain) record.FenetreJeu = boundsOf(*winMain);
    record.FenetrePref = boundsOf(window);

    const QString path = Fncts::DossierPref->path() + QLatin1Char('/') + kPrefsFileName;
    if (!Fncts::WriteFileAtomically(path, PrefsText(record)))
        reportError("PrefsSauver, problem while writing file!");
}

} // namespace prefs
