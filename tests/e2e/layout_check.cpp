/*
 * Checks a window's content by walking its widget tree: collect gathers the controls depth first,
 * skipping windows and Qt's own "qt_" parts, and nameOf gives each a stable report name. The
 * geometry checks compare rectangles within a parent, or in content coordinates for designed
 * pairs. The text checks render a label or button twice through grab(), once with the caption and
 * once blank, and take the differing pixels as its ink. inkOf and wholeInk change a control's
 * caption or size for a moment and put it back, so the widgets end as they started. textsFaint
 * reads that ink's position in a picture of the content, which must be grabbed at the same device
 * pixel ratio.
 */
#include "layout_check.h"

#include "utilities/window_helpers.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace layout {

namespace {

QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Visible relative to its own window, so the checks judge controls even when that window is not on
// screen.
bool shown(const QWidget& control) {
    return control.isVisibleTo(control.window());
}

// The pair matches in either order, so a designed overlap can list its two controls either way
// round.
bool isDesigned(const QString& a, const QString& b, std::span<const DesignedOverlap> designed) {
    return std::any_of(designed.begin(), designed.end(), [&](const DesignedOverlap& pair) {
        const QString first = QString::fromLatin1(pair.first);
        const QString second = QString::fromLatin1(pair.second);
        return (a == first && b == second) || (a == second && b == first);
    });
}

// Pre-order: a control comes before its children, and siblings keep the order of children(). A
// skipped widget's whole subtree is skipped, because the recursion happens only after the filter.
void collect(const QWidget& parent, QList<QWidget*>& controls) {
    for (QObject* child : parent.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        controls.append(control);
        collect(*control, controls);
    }
}

// The controls of one parent, in the order they were created (and are drawn).
QList<QWidget*> childrenOf(const QWidget& parent, const QList<QWidget*>& controls) {
    QList<QWidget*> children;
    for (QWidget* control : controls)
        if (control->parentWidget() == &parent) children.append(control);
    return children;
}

// Only labels and buttons have a caption here; every other control gives an empty text, which the
// text checks skip.
QString captionOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    return {};
}

void setCaption(QWidget& control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&control)) label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) button->setText(text);
}

// A common pixel format, so that pixel() values from the two renderings compare channel by
// channel.
QImage drawn(QWidget& control) {
    return control.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The solid ink of `text` as the control draws it when nothing can cut it: the control made larger by far,
// as wide as it is when it breaks its lines at its width.
QRect wholeInk(QWidget& control, const QString& text) {
    // Example: an 80 x 20 button is measured at 480 x 420. A word-wrapped label gains height only,
    // since a wider one would break its lines elsewhere and change the ink it is compared with.
    constexpr int kRoom = 400;
    const auto* label = qobject_cast<const QLabel*>(&control);
    const QSize size = control.size();
    control.resize(size + QSize(label && label->wordWrap() ? 0 : kRoom, kRoom));
    const QRect whole = inkOf(control, text).solidBounds;
    control.resize(size);
    return whole;
}

} // namespace

// Only unnamed widget siblings created before it are counted. The name climbs to the first named
// ancestor, or to the top widget's class name.
QString nameOf(const QWidget& control) {
    if (!control.objectName().isEmpty()) return control.objectName();
    const QWidget* parent = control.parentWidget();
    if (!parent) return QString::fromLatin1(control.metaObject()->className());
    int place = 0;
    for (QObject* sibling : parent->children()) {
        if (sibling == &control) break;
        if (sibling->isWidgetType() && sibling->objectName().isEmpty()) ++place;
    }
    return nameOf(*parent) + QLatin1Char('/') + QString::number(place);
}

QList<QWidget*> controlsOf(const QWidget& content) {
    QList<QWidget*> controls;
    collect(content, controls);
    return controls;
}

// contains() needs the whole rectangle inside, so a control sticking out by one pixel on any side
// is reported. Hidden controls are included.
QStringList outsideTheirParent(const QWidget& content) {
    QStringList faults;
    for (const QWidget* control : controlsOf(content)) {
        const QWidget& parent = *control->parentWidget();
        if (!parent.rect().contains(control->geometry()))
            faults << QStringLiteral("%1 %2 lies outside %3, %4 x %5")
                          .arg(nameOf(*control), describe(control->geometry()), nameOf(parent))
                          .arg(parent.width())
                          .arg(parent.height());
    }
    return faults;
}

// Every parent's shown children are compared pair by pair, each pair once. QRect::intersects is
// false for rectangles that only share an edge, so touching controls pass.
QStringList overlapping(const QWidget& content, std::span<const DesignedOverlap> designed) {
    QStringList faults;
    const QList<QWidget*> controls = controlsOf(content);
    QList<const QWidget*> parents{&content};
    for (const QWidget* control : controls) parents.append(control);
    for (const QWidget* parent : parents) {
        QList<QWidget*> children = childrenOf(*parent, controls);
        children.removeIf([](const QWidget* child) { return !shown(*child); });
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QWidget& a = *children[i];
                const QWidget& b = *children[j];
                if (!a.geometry().intersects(b.geometry()) || isDesigned(nameOf(a), nameOf(b), designed))
                    continue;
                faults << QStringLiteral("%1 %2 and %3 %4 overlap")
                              .arg(nameOf(a), describe(a.geometry()), nameOf(b), describe(b.geometry()));
            }
        }
    }
    return faults;
}

QStringList overlapsNoLongerThere(const QWidget& content, std::span<const DesignedOverlap> designed) {
    QStringList faults;
    const QList<QWidget*> controls = controlsOf(content);
    // The first control with that report name wins; a name that matches nothing leaves that pair
    // unchecked.
    const auto find = [&](const char* name) -> const QWidget* {
        for (const QWidget* control : controls)
            if (nameOf(*control) == QLatin1String(name)) return control;
        return nullptr;
    };
    // Mapped into content coordinates, because the two controls of a designed pair may have
    // different parents.
    const auto placed = [&](const QWidget& control) {
        return QRect(control.mapTo(&content, QPoint(0, 0)), control.size());
    };
    for (const DesignedOverlap& pair : designed) {
        const QWidget* first = find(pair.first);
        const QWidget* second = find(pair.second);
        if (first && second && !placed(*first).intersects(placed(*second)))
            faults
                << QStringLiteral("%1 and %2 no longer overlap").arg(QLatin1String(pair.first), pair.second);
    }
    return faults;
}

// Both renderings use the control's present size and font; the original caption is put back before
// the pixels are compared.
Ink inkOf(QWidget& control, const QString& text) {
    const QString shown = captionOf(control);
    setCaption(control, text);
    const QImage with = drawn(control);
    setCaption(control, QString());
    const QImage without = drawn(control);
    setCaption(control, shown);
    // The largest of the three colour channel differences; alpha is ignored.
    const auto change = [&](int x, int y) {
        const QRgb a = with.pixel(x, y);
        const QRgb b = without.pixel(x, y);
        return std::max(
            {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    // A first pass finds the strongest difference, which the second pass needs for its threshold.
    int most = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) most = std::max(most, change(x, y));
    Ink ink;
    ink.scale = with.devicePixelRatio();
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const int changed = change(x, y);
            if (changed == 0) continue;
            ink.pixels.append(QPoint(x, y));
            ink.bounds |= QRect(x, y, 1, 1);
            // Example: with most at 200, a pixel that changed by 100 is solid and one that changed
            // by 99 is not. When nothing changed, most stays 0 and every pixel is skipped, so all
            // four results are empty.
            if (2 * changed < most) continue;
            ink.solid.append(QPoint(x, y));
            ink.solidBounds |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QStringList textsCut(const QWidget& content) {
    QStringList faults;
    for (QWidget* control : controlsOf(content)) {
        if (!shown(*control)) continue;
        const QString text = captionOf(*control);
        if (text.isEmpty()) continue;
        const QString fault = textCut(*control, text);
        if (!fault.isEmpty()) faults << fault;
    }
    return faults;
}

// Three faults are possible, checked in this order: no solid ink at all, solid ink smaller than
// the uncut measure, and a later shown sibling over a solid pixel.
QString textCut(QWidget& control, const QString& text) {
    const Ink ink = inkOf(control, text);
    if (ink.solid.isEmpty()) return QStringLiteral("%1: draws nothing of \"%2\"").arg(nameOf(control), text);
    // A pixel of antialiasing more or less is no cut glyph.
    const QRect whole = wholeInk(control, text);
    // Example: a text whose whole ink is 50 device pixels wide passes at 49 and fails at 48.
    if (ink.solidBounds.width() < whole.width() - 1 || ink.solidBounds.height() < whole.height() - 1)
        return QStringLiteral("%1: shows %2 x %3 device pixels of the %4 x %5 that \"%6\" needs")
            .arg(nameOf(control))
            .arg(ink.solidBounds.width())
            .arg(ink.solidBounds.height())
            .arg(whole.width())
            .arg(whole.height())
            .arg(text);

    // The controls created after it are drawn over it.
    const QObjectList siblings = control.parentWidget()->children();
    // Later children of the same parent are taken as drawn above it, which is what this loop
    // relies on.
    for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(siblings[i]);
        if (!above || above->isWindow() || !shown(*above)) continue;
        // The sibling's rectangle moved into the control's own logical coordinates.
        const QRectF over = QRectF(above->geometry()).translated(-QPointF(control.pos()));
        for (const QPoint& pixel : ink.solid) {
            // Device pixels are turned back into logical ones. Example: at scale 2, pixel (9, 4)
            // has its centre at (4.75, 2.25).
            const QPointF centre = (QPointF(pixel) + QPointF(0.5, 0.5)) / ink.scale;
            if (over.contains(centre))
                return QStringLiteral("%1: %2 covers \"%3\" at (%4, %5)")
                    .arg(nameOf(control), nameOf(*above), text)
                    .arg(centre.x())
                    .arg(centre.y());
        }
    }
    return {};
}

// The roles set here apply to every colour group; only the disabled texts are then given grey.
QPalette darkDesktopPalette() {
    QPalette dark;
    const auto set = [&](QPalette::ColorRole role, QRgb colour) { dark.setColor(role, QColor(colour)); };
    set(QPalette::Window, 0x222020);
    set(QPalette::WindowText, 0xFFFFFF);
    set(QPalette::Base, 0x3D3D3D);
    set(QPalette::AlternateBase, 0x5C5B5A);
    set(QPalette::Text, 0xFFFFFF);
    set(QPalette::Button, 0x424245);
    set(QPalette::ButtonText, 0xFFFFFF);
    set(QPalette::BrightText, 0xFFFFFF);
    set(QPalette::Light, 0x979797);
    set(QPalette::Midlight, 0x5E5C5B);
    set(QPalette::Mid, 0x4A4947);
    set(QPalette::Dark, 0x302F2E);
    set(QPalette::Shadow, 0xE7E4E0);
    set(QPalette::Highlight, 0x12608A);
    set(QPalette::HighlightedText, 0xF9F9F9);
    set(QPalette::Link, 0x0986D3);
    set(QPalette::ToolTipBase, 0x3F3F36);
    set(QPalette::ToolTipText, 0xFFFFFF);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x808080));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x808080));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x808080));
    return dark;
}

// Only the part of the area inside the picture counts; an empty area gives 1. On a tie for most
// common colour, the first colour the hash yields stays the background.
double drawnContrast(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
    double contrast = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrast = std::max(contrast, Fncts::contrastRatio(QColor(it.key()), QColor(background)));
    return contrast;
}

QStringList textsFaint(const QWidget& content, const QImage& picture) {
    QStringList faults;
    for (QWidget* control : controlsOf(content)) {
        const QString text = captionOf(*control);
        if (!shown(*control) || !control->isEnabled() || text.isEmpty()) continue;
        const Ink ink = inkOf(*control, text);
        // The ink and a little of the ground around it, where the picture shows the control.
        const int margin = int(std::ceil(2 * ink.scale));
        const QRect area = ink.bounds.adjusted(-margin, -margin, margin, margin)
                               .translated(control->mapTo(&content, QPoint(0, 0)) * ink.scale);
        const double contrast = drawnContrast(picture, area);
        if (contrast < kLegibleContrast)
            faults << QStringLiteral("%1: \"%2\" drawn with a contrast of %3")
                          .arg(nameOf(*control), text)
                          .arg(contrast, 0, 'f', 2);
    }
    return faults;
}

} // namespace layout
