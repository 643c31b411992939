// Properties that every window's layout keeps, whatever the rectangles its code gives and whatever the
// desktop's palette and font: its controls lie inside it, shown controls overlap only where the design
// says so, and every text is drawn whole and legible. Each check returns one line per fault, and none
// when the layout holds. The texts are judged by the pixels their controls draw, not by the program's
// own idea of where its captions lie.
#pragma once

#include <QList>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <span>

class QImage;
class QRect;
class QWidget;

namespace layout {

// Two controls, by name, whose rectangles overlap by design, and why.
struct DesignedOverlap {
    const char* first;
    const char* second;
    const char* reason;
};

// A control's name in the reports: its object name, or for an unnamed one its parent's name and its
// place among its parent's unnamed controls ("RadGrpAide/2", the third hint-level button).
QString nameOf(const QWidget& control);

// The controls of a window's content: every widget below it that is not a window of its own and not
// one of Qt's inner parts (a text area's viewport and scroll bars, named "qt_…") or inside one.
QList<QWidget*> controlsOf(const QWidget& content);

// Every control, shown or not, lies inside its parent, and so inside the content.
QStringList outsideTheirParent(const QWidget& content);

// No two shown controls of one parent overlap, unless `designed` names the pair.
QStringList overlapping(const QWidget& content, std::span<const DesignedOverlap> designed);

// The designed overlaps among the content's controls that no longer overlap, shown or not: a pair
// listed there must still be one.
QStringList overlapsNoLongerThere(const QWidget& content, std::span<const DesignedOverlap> designed);

// The least contrast that the web's accessibility guidelines ask of text against its ground.
inline constexpr double kLegibleContrast = 4.5;

// What a label or button draws of a caption: the pixels, in the control's device pixels, where the
// control drawn showing `text` in its present font differs from the control drawn showing no text.
// The glyphs' solid pixels are those where it differs at least half as much as where it differs most:
// a pixel that an antialiased edge only grazes is no part of what the player reads. The control shows
// its own text again afterwards.
struct Ink {
    QList<QPoint> pixels;
    QRect bounds; // empty when the control drew nothing of the text
    QList<QPoint> solid;
    QRect solidBounds;
    qreal scale = 1;
};
Ink inkOf(QWidget& control, const QString& text);

// Every shown label and button of the content draws its own text whole (textCut).
QStringList textsCut(const QWidget& content);

// The control draws `text` whole in its present font: the glyphs' solid pixels it draws span as wide
// and as tall as those the same control draws once made large enough to hold any text, and no shown
// control created after it, and so drawn over it, covers any of them. Empty when so; a control that
// draws nothing of the text is a fault too.
QString textCut(QWidget& control, const QString& text);

// A dark desktop palette, light texts on near-black grounds, as a dark desktop theme gives.
QPalette darkDesktopPalette();

// The contrast of what is drawn in `area` of a picture: its most common colour is the background, and
// the text is the pixel that stands out most from it.
double drawnContrast(const QImage& picture, const QRect& area);

// Every shown and enabled label and button of the content draws its text in `picture` (the content as
// grab() renders it) with at least kLegibleContrast against the ground around its ink. A disabled
// control's greyed text is left out: it says that the control takes no input.
QStringList textsFaint(const QWidget& content, const QImage& picture);

} // namespace layout
