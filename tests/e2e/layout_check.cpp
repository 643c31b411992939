#include "layout_check.h"

#include "about/about_controls.h"
#include "utilities/window_helpers.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace layout {

namespace {

QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool shown(const QWidget& control) {
    return control.isVisibleTo(control.window());
}

bool isDesigned(const QString& a, const QString& b, std::span<const DesignedOverlap> designed) {
    return std::any_of(designed.begin(), designed.end(), [&](const DesignedOverlap& pair) {
        const QString first = QString::fromLatin1(pair.first);
        const QString second = QString::fromLatin1(pair.second);
        return (a == first && b == second) || (a == second && b == first);
    });
}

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

// Where a control draws its caption, and how: its contents rectangle and the text flags it draws with.
struct Placement {
    QRectF box;
    int flags = 0;
};

Placement buttonPlacement(const QAbstractButton& button, QStyle::SubElement contents, int flags) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return {button.style()->subElementRect(contents, &option, &button), flags};
}

Placement placementOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const int margin = label->margin();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return {QRectF(label->contentsRect().adjusted(margin, margin, -margin, -margin)), flags};
    }
    // Its own painting: the caption centred on the whole button, over a one-pixel frame.
    if (const auto* bevel = qobject_cast<const about::BevelButton*>(&control))
        return {QRectF(bevel->rect().adjusted(1, 1, -1, -1)), Qt::AlignCenter};
    const int mnemonic = Qt::TextShowMnemonic;
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return buttonPlacement(*box, QStyle::SE_CheckBoxContents,
                               Qt::AlignLeft | Qt::AlignVCenter | mnemonic);
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return buttonPlacement(*radio, QStyle::SE_RadioButtonContents,
                               Qt::AlignLeft | Qt::AlignVCenter | mnemonic);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return buttonPlacement(*button, QStyle::SE_PushButtonContents, Qt::AlignCenter | mnemonic);
    return {};
}

std::vector<QRectF> inkOfLines(const QWidget& control, const Placement& placement, const QString& text) {
    return Fncts::textInk(control, placement.box, placement.flags, text);
}

QString captionOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    return {};
}

} // namespace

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
    const auto find = [&](const char* name) -> const QWidget* {
        for (const QWidget* control : controls)
            if (nameOf(*control) == QLatin1String(name)) return control;
        return nullptr;
    };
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

QStringList textsCut(const QWidget& content) {
    QStringList faults;
    for (const QWidget* control : controlsOf(content)) {
        if (!shown(*control)) continue;
        const QString text = captionOf(*control);
        if (text.isEmpty()) continue;
        const QString fault = textCut(*control, text);
        if (!fault.isEmpty()) faults << fault;
    }
    return faults;
}

QString textCut(const QWidget& control, const QString& text) {
    const Placement placement = placementOf(control);
    if (placement.box.isEmpty())
        return QStringLiteral("%1: a control of a kind this check does not know").arg(nameOf(control));
    const QRectF drawn =
        QFontMetricsF(control.font(), &control).boundingRect(placement.box, placement.flags, text);
    if (!placement.box.contains(drawn))
        return QStringLiteral("%1: \"%2\" needs %3, the control has %4")
            .arg(nameOf(control), text, describe(drawn), describe(placement.box));

    // The controls created after it are drawn over it.
    const QWidget* parent = control.parentWidget();
    const QObjectList siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(&control)) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(siblings[i]);
        if (!above || above->isWindow() || !shown(*above)) continue;
        const QRectF over = QRectF(above->geometry()).translated(-QPointF(control.pos()));
        for (const QRectF& ink : inkOfLines(control, placement, text))
            if (ink.intersects(over))
                return QStringLiteral("%1: %2 covers \"%3\", drawn at %4")
                    .arg(nameOf(control), nameOf(*above), text, describe(ink));
    }
    return {};
}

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
    const qreal scale = picture.devicePixelRatio();
    for (const QWidget* control : controlsOf(content)) {
        if (!shown(*control) || !control->isEnabled() || captionOf(*control).isEmpty()) continue;
        const QRectF box = placementOf(*control).box.translated(control->mapTo(&content, QPoint(0, 0)));
        const QRect area(
            QPoint(int(std::floor(box.left() * scale)), int(std::floor(box.top() * scale))),
            QPoint(int(std::ceil(box.right() * scale)) - 1, int(std::ceil(box.bottom() * scale)) - 1));
        const double contrast = drawnContrast(picture, area);
        if (contrast < Fncts::kLegibleContrast)
            faults << QStringLiteral("%1: \"%2\" drawn with a contrast of %3")
                          .arg(nameOf(*control), captionOf(*control))
                          .arg(contrast, 0, 'f', 2);
    }
    return faults;
}

} // namespace layout
