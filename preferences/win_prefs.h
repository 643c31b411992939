// The floating preferences window: every change goes into the settings record at once.
#pragma once

#include "utilities/program_window.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class QSlider;
struct Settings;

namespace prefs {

class PreviewSquare;
class RadioGroup;

// What the window needs of the main window and the application, which it does not include; the
// shell fills them in. An empty hook does nothing (or answers false).
struct WinPrefsHooks {
    // WinMain.L_ThreadAffCarre(level, true): redraws the board with the new settings.
    std::function<void(int level)> L_ThreadAffCarre;
    // WinMain.RechEnCours: a solver search runs.
    std::function<bool()> RechEnCours;
    // WinMain.L_ThreadAutoCherch(false): stops the search and returns once the solver has ended.
    std::function<void()> StopSearch;
    // Arms WinMain.TimerQuit: a quit reached this window before the main window validated it.
    std::function<void()> ArmTimerQuit;
};

// The seven sounds whose volume follows the volume slider.
inline const QStringList kVolumeSounds{"Beep3", "Bop",       "Bris_de_verre", "Carillon",
                                       "Diapo", "SonCarte2", "Zoum"};

class WinPrefs : public QWidget, public Fncts::ProgramWindow<WinPrefs> {
    Q_OBJECT
public:
    // Builds the window hidden, with its controls at their design values; their handlers are bound
    // last, so the design values reach none of them. Run Event_Opening() once, right after.
    WinPrefs(Settings& app, WinPrefsHooks hooks, QWidget* parent = nullptr);

    // The window's opening: slider offsets, the UI-blocking label pair, the radio captions, and
    // the check mark of the Preferences menu item.
    void Event_Opening();
    // Asks the menu's check mark to be set or cleared; says nothing when it already is.
    void SetMark(bool marked);
    // The close request; true refuses the close. A close is part of the quit once the application's
    // quit has gone past the validated main window.
    bool Event_CancelClosing(bool appQuitting);

    QSlider* SliderVol() const { return SliderVol_; }
    QLabel* StaticTextVol() const { return StaticTextVol_; }
    QLabel* StaticTextAide() const { return StaticTextAide_; }
    QCheckBox* CheckBoxSauvPart() const { return CheckBoxSauvPart_; }
    QCheckBox* CheckBoxDiagAlert() const { return CheckBoxDiagAlert_; }
    QSlider* SliderTransp() const { return SliderTransp_; }
    QLabel* StaticTextTransp() const { return StaticTextTransp_; }
    QLineEdit* EditFieldTpsCalcul() const { return EditFieldTpsCalcul_; }
    PreviewSquare* Canvas3c() const { return Canvas3c_; }
    PreviewSquare* Canvas3b() const { return Canvas3b_; }
    PreviewSquare* Canvas3a() const { return Canvas3a_; }
    PreviewSquare* Canvas2a() const { return Canvas2a_; }
    PreviewSquare* Canvas2b() const { return Canvas2b_; }
    PreviewSquare* Canvas1a() const { return Canvas1a_; }
    QCheckBox* CheckBoxAffNbDir() const { return CheckBoxAffNbDir_; }
    QCheckBox* CheckBoxAutoUpdt() const { return CheckBoxAutoUpdt_; }
    RadioGroup* RadGrpAide() const { return RadGrpAide_; }

    // A preview square's picture in colour c, at the screen scale factor and the current opacity.
    QImage DessPtitCarre(QColor c) const;
    // Asks the six preview squares to redraw at the next opportunity.
    void RafraichPtitCarre();

signals:
    void prefsMarkChanged(bool marked);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Fncts::ProgramWindow<WinPrefs>;

    void Layout();
    void CreateControls0();
    void bindHandlers();

    void SliderVol_ValueChanged();
    void CheckBoxSauvPart_ValueChanged();
    void CheckBoxDiagAlert_ValueChanged();
    void SliderTransp_ValueChanged();
    void EditFieldTpsCalcul_TextChanged();
    bool EditFieldTpsCalcul_KeyDown(int key);
    void Canvas3c_Paint(QPainter& g);
    void Canvas3b_Paint(QPainter& g);
    void Canvas3a_Paint(QPainter& g);
    void Canvas2a_Paint(QPainter& g);
    void Canvas2b_Paint(QPainter& g);
    void Canvas1a_Paint(QPainter& g);
    // A preview square's paint: its picture in `colour`, scaled into the whole canvas.
    void paintPreview(const QWidget* canvas, QPainter& g, QRgb colour) const;
    void CheckBoxAffNbDir_ValueChanged();
    void CheckBoxAutoUpdt_ValueChanged();
    void RadGrpAide_SelectionChanged(int index);
    bool Event_KeyDown(int key);

    bool searchRunning() const;
    void restartDisplay();
    void stopSearchOnEscape();

    Settings& app_;
    WinPrefsHooks hooks_;
    bool quitting_ = false;
    bool marked_ = false;

    QSlider* SliderVol_ = nullptr;
    QLabel* StaticTextVol_ = nullptr;
    QLabel* StaticTextAide_ = nullptr;
    QCheckBox* CheckBoxSauvPart_ = nullptr;
    QCheckBox* CheckBoxDiagAlert_ = nullptr;
    QSlider* SliderTransp_ = nullptr;
    QLabel* StaticTextTransp_ = nullptr;
    QLineEdit* EditFieldTpsCalcul_ = nullptr;
    PreviewSquare* Canvas3c_ = nullptr;
    PreviewSquare* Canvas3b_ = nullptr;
    PreviewSquare* Canvas3a_ = nullptr;
    PreviewSquare* Canvas2a_ = nullptr;
    PreviewSquare* Canvas2b_ = nullptr;
    PreviewSquare* Canvas1a_ = nullptr;
    QCheckBox* CheckBoxAffNbDir_ = nullptr;
    QCheckBox* CheckBoxAutoUpdt_ = nullptr;
    RadioGroup* RadGrpAide_ = nullptr;
};

} // namespace prefs
