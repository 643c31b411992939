// Helpers for the program's windows: control offsets, the list of open windows, the open-window
// check, the close hook, and the designed look that each fixed-size window keeps whatever colours and
// font the desktop sets.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <vector>

class QLabel;
class QPalette;
class QWidget;

namespace Fncts {

// Moves the window's sliders down 2 pixels and its progress bars down 3; text fields, text areas,
// labels and spin boxes keep their place (their offset is 0); other widgets are not touched. Each
// window's opening calls it once, before the window is shown.
void DecPosCtrl(QWidget* window);

// The application's open windows in the window system's order (the order they were first shown):
// top-level widgets that are shown, menus, tooltips and splash screens left out. A window that is
// hidden counts as closed: Qt keeps windows that the program only hides, and widgets of its own.
QList<QPointer<QWidget>> OpenWindows();

// Shows one single-line internal-error report naming every open window that is not in `allowed`
// (a line " • '<title>'" each, in window order); nothing when there is none. Closes nothing. The
// preferences reader calls it with the main window alone: no other window may be open before the
// hidden preference "Afficher HelpTag" has been read.
void CtrlFenetrOuv(const QList<QWidget*>& allowed);

// Called by every window's close handler when the window really closes; it does nothing.
void WAcrashWinClose(QWidget* window);

// The pointer over a clickable control: the pointing finger while the control is enabled; a disabled
// control is left alone. The board canvas and the About window's links and buttons share it.
void PointingFinger(QWidget* control);
// The pointer leaving such a control, or its release: the standard pointer again (the control's own
// cursor unset), enabled or not, so that a control disabled under the finger does not keep it.
void StandardPointer(QWidget* control);

// What each line of `text` draws (its glyphs' ink) when the control draws it in its font in `box`
// with the text flags `flags`, placed as QPainter::drawText places the lines.
std::vector<QRectF> textInk(const QWidget& control, const QRectF& box, int flags, QString text);

// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1 (the
// same) to 21 (black and white).
double contrastRatio(const QColor& a, const QColor& b);
// The least contrast that text wants against its background.
inline constexpr double kLegibleContrast = 4.5;
// Dark when the palette's window is darker than its text (Qt 6.4 has no colour-scheme query).
bool isDarkPalette(const QPalette& palette);
// The window colour of a light desktop, the ground the windows were designed on.
inline constexpr QRgb kLightGround = 0xEFEFEF;

// Keeps a fixed-size window as it was designed, whatever the desktop sets:
// - its texts keep their designed colours (`inks`): while the desktop's window colour does not carry
//   every one of them legibly, the window takes a complete light palette on `ground`, and the
//   desktop's palette again once it does;
// - its captions (labels and buttons) stay whole in their fixed rectangles, clear of the controls drawn
//   over them: a caption whose text, or any of the longer texts it may show, does not fit in the font
//   the window gives it (the desktop's, or the desktop's family in a size of the design) gets the
//   largest smaller pixel size that fits, and the shown captions designed in the same font share the
//   smallest such size. Where the font fits, it stays as it is. A label sized to its text (a count, a
//   duration) is fitted to the text it shows and to the controls shown over it now, in a size of its
//   own. The captions are fitted again whenever the window is polished or shown and when the desktop's
//   font or style changes.
// A child of the window; make it once the window's controls exist.
class DesignedLook : public QObject {
    Q_OBJECT
public:
    DesignedLook(QWidget* window, const QColor& ground, QList<QColor> inks);

    // The texts a caption may show later besides the one it shows now; its font fits the widest.
    void setLongerTexts(QWidget* caption, const QStringList& texts);
    // A label whose text changes as the program runs, a count or a duration, that is to be read at its
    // designed size whenever its text fits there: it is fitted to the text it shows, not to the longest
    // it may show, and clear of the controls shown over it now (it is fitted again when one of them
    // shows or hides), and it shares its size with no other caption. Give it each new text with
    // showText.
    void setSizedToItsText(QLabel* caption);
    // Shows `text` in a label sized to its text, in the largest pixel size, up to its designed one, at
    // which that text fits.
    void showText(QLabel* caption, const QString& text);
    // True while the window shows its designed palette instead of the desktop's.
    bool onDesignedGround() const { return onDesignedGround_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Caption {
        QPointer<QWidget> control;
        // The font the window gave it: only the attributes the window set, the rest the desktop's.
        QFont designed;
        QStringList longerTexts;
        bool sizedToItsText = false;
    };

    void fitCaptions();
    std::size_t captionIndex(QWidget* control);
    // The largest pixel size, at most the designed one, in which the caption's texts fit; the
    // control is left in some font.
    static int fittingSize(QWidget& control, const Caption& caption);
    static void fitAlone(const Caption& caption);
    void followDesktopPalette();
    void fitLater();

    QWidget* window_;
    QColor ground_;
    QList<QColor> inks_;
    std::vector<Caption> captions_;
    bool onDesignedGround_ = false;
    bool fitPending_ = false;
};

} // namespace Fncts
