/*
 * Keeps the program's UI-blocking labels, which are numbered LabBlockUI children of a window. The
 * one named "LabBlockUI1" is a cover, stretched over a window while another window stays in front.
 * CtrlDsFenetrDiag remembers the front window in MemFenetr and covers or uncovers every other
 * visible open window. CmLabBlockUI brings the remembered window back when another is activated. A
 * label follows its window's resizes through an event filter, as its locks say.
 */
#include "utilities/lab_block_ui.h"

#include "platform/services.h"
#include "platform/tick_clock.h"
#include "utilities/internal_error.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"
#include "utilities/window_helpers.h"

#include <QEvent>
#include <QPointer>
#include <algorithm>

namespace Fncts {

namespace {

const QString kSetName = QStringLiteral("LabBlockUI");
const QString kCoverName = kSetName + QLatin1Char('1');
constexpr int kDesignSide = 16;

// One more than the highest index among the window's direct LabBlockUI children, or 0 when it has
// none, so a window holding members 0 and 1 gives 2.
int nextMemberIndex(const QWidget* window) {
    int next = 0;
    if (window)
        for (const LabBlockUI* label : window->findChildren<LabBlockUI*>(Qt::FindDirectChildrenOnly))
            next = std::max(next, label->memberIndex() + 1);
    return next;
}

} // namespace

LabBlockUI::LabBlockUI(int memberIndex, QWidget* window) : QLabel(window), memberIndex_(memberIndex) {
    applyDesign();
    if (window) window->installEventFilter(this);
}

// The index is counted before the label joins the window: once it is a child, the count would
// read its own index before it is set.
LabBlockUI::LabBlockUI(QWidget* window) : LabBlockUI(nextMemberIndex(window), window) {}

void LabBlockUI::applyDesign() {
    setObjectName(kSetName);
    setGeometry(0, 0, kDesignSide, kDesignSide);
    setText(QStringLiteral("UI"));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    setPalette(colours);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setEnabled(true);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setToolTip(QString());
    setVisible(false);
    // The newest member lies above every other control, so a cover would take their clicks.
    raise();
}

void LabBlockUI::setLocks(const Locks& locks) {
    locks_ = locks;
    if (const QWidget* parent = parentWidget()) {
        // The gaps to the parent's right and bottom edges are measured when the locks are set and
        // kept on each resize. A 16-wide label at x 0 in a 400-wide window keeps a right gap of
        // 384.
        rightGap_ = parent->width() - (x() + width());
        bottomGap_ = parent->height() - (y() + height());
    }
}

// Only a resize of the parent moves the label, and the event is passed on, not consumed.
bool LabBlockUI::eventFilter(QObject* watched, QEvent* event) {
    if ((locks_.right || locks_.bottom) && event->type() == QEvent::Resize && watched == parentWidget()) {
        const QWidget& parent = *parentWidget();
        QRect place = geometry();
        if (locks_.right) {
            // QRect's right edge is its last pixel, hence the -1. With a right gap of 0 and the
            // window widened to 500, the right edge becomes 499, so a left-locked label at x 0
            // stretches to 500 wide, and otherwise it moves.
            const int right = parent.width() - rightGap_;
            if (locks_.left)
                place.setRight(right - 1);
            else
                place.moveRight(right - 1);
        }
        if (locks_.bottom) {
            const int bottom = parent.height() - bottomGap_;
            if (locks_.top)
                place.setBottom(bottom - 1);
            else
                place.moveBottom(bottom - 1);
        }
        setGeometry(place);
    }
    return QLabel::eventFilter(watched, event);
}

LabBlockUI* LabBlockUI::member(const QWidget* window, int index) {
    if (!window) return nullptr;
    for (LabBlockUI* label : window->findChildren<LabBlockUI*>(Qt::FindDirectChildrenOnly))
        if (label->memberIndex() == index) return label;
    return nullptr;
}

bool CmLabBlockUI(int mode, QWidget* window, QLabel* designLabel, QLabel* newLabel) {
    platform::TickClock& clock = *platform::services().clock;
    switch (mode) {
    case kLabBlockPrepare:
        // Prepare reports a design label that is missing or belongs to another window, but still
        // prepares the new label when both labels are given.
        if (!designLabel || designLabel->parentWidget() != window)
            showInternalError(
                internalErrorSplitHead(QStringLiteral("LabBlockUI, LabBlockUI(0).Parent is not Nil")));
        if (designLabel && newLabel) {
            // The cover takes the design label's name plus "1", which is "LabBlockUI1" after
            // applyDesign and the name coverWindow looks for. It also takes the design label's
            // place.
            newLabel->setObjectName(designLabel->objectName() + QLatin1Char('1'));
            newLabel->setText(QStringLiteral(" "));
            newLabel->setGeometry(designLabel->geometry());
            designLabel->setText(QStringLiteral(" "));
        }
        break;
    case kLabBlockRemember:
        MemFenetr = window;
        break;
    case kLabBlockActivated:
        if (MemFenetr && MemFenetr != window) {
            // When another window is activated, the remembered one comes back to the front. It
            // beeps once only when more than 12 ticks have passed since the previous call of any
            // mode.
            if (clock.ticks() > TpDerTicks + 12) BeepNbT(1);
            ShowParentWindow(MemFenetr);
        }
        break;
    default:
        showInternalError(internalErrorSplitHead(QStringLiteral("CmLabBlockUI, Which case ? TampNbre = ") +
                                                 QString::number(mode)));
        break;
    }
    // Every mode, an unknown one too, stamps the time. The result is true when no window is
    // remembered.
    TpDerTicks = clock.ticks();
    return MemFenetr.isNull();
}

void OpenLabBlockUI(QWidget* holder, LabBlockUI* label) {
    // A cover is made only when the holder has no member 1. With only member 0 present,
    // nextMemberIndex makes the new cover member 1. An existing member 2 is reported.
    if (!LabBlockUI::member(holder, 1)) {
        auto* cover = new LabBlockUI(holder);
        CmLabBlockUI(kLabBlockPrepare, holder, label, cover);
    } else if (LabBlockUI::member(holder, 2)) {
        showInternalError(internalErrorSplitHead(QStringLiteral("LabBlockUI, LabBlockUI(2) is not Nil")));
    }
}

namespace {

void reportCover(const QString& detail) {
    showInternalError(internalErrorSplitHead(QStringLiteral("CtrlDsFenetrDiag, ") + detail));
}

// Stretches the window's first cover label over it, then reports a second one. A report box runs an
// event loop, during which the window or its label may go: whatever is gone by then is left alone.
void coverWindow(const QPointer<QWidget>& window) {
    const QString title = window->windowTitle();
    const QList<LabBlockUI*> found = window->findChildren<LabBlockUI*>(kCoverName);
    if (found.isEmpty()) {
        reportCover(QStringLiteral("there is not 'LabBlockUI' in window '") + title + QLatin1Char('\''));
        return;
    }
    const QPointer<LabBlockUI> cover = found.front();
    cover->setVisible(true);
    // Filling the window before setLocks makes both gaps that setLocks measures equal to 0.
    cover->setGeometry(0, 0, window->width(), window->height());
    LabBlockUI::Locks locks = cover->locks();
    if (!locks.left || !locks.top) {
        reportCover(QStringLiteral("'LabBlockUI' should be Lock Left and Lock Top"));
        locks.left = true;
        locks.top = true;
    }
    // Locked on all four sides, the cover follows the window's size.
    locks.right = true;
    locks.bottom = true;
    if (cover) cover->setLocks(locks);
    if (found.size() > 1 && window)
        reportCover(QStringLiteral("there is more than one 'LabBlockUI' in window '") + title +
                    QLatin1Char('\''));
}

void uncoverWindow(QWidget& window) {
    for (LabBlockUI* cover : window.findChildren<LabBlockUI*>(kCoverName)) {
        cover->setVisible(false);
        // Back to the design size, and without right and bottom locks the hidden label no longer
        // follows the window's resizes.
        cover->resize(kDesignSide, kDesignSide);
        LabBlockUI::Locks locks = cover->locks();
        locks.right = false;
        locks.bottom = false;
        cover->setLocks(locks);
    }
}

} // namespace

bool CtrlDsFenetrDiag(QWidget* window, bool cover) {
    // Windows opened or closed from here on do not change the list.
    const QList<QPointer<QWidget>> windows = OpenWindows();
    const auto handled = [window](const QPointer<QWidget>& entry) {
        return entry && entry->isVisible() && entry.data() != window;
    };
    if (cover) {
        // Nothing is remembered or covered when there is no visible window to keep in front.
        if (!window || !window->isVisible()) return false;
        CmLabBlockUI(kLabBlockRemember, window);
        for (auto entry = windows.crbegin(); entry != windows.crend(); ++entry)
            if (handled(*entry)) coverWindow(*entry);
        return true;
    }
    // Uncovering first forgets the remembered window, so later activations no longer bring it
    // forward, and then uncovers each other visible window.
    CmLabBlockUI(kLabBlockRemember, nullptr);
    for (auto entry = windows.crbegin(); entry != windows.crend(); ++entry)
        if (handled(*entry)) uncoverWindow(**entry);
    return false;
}

} // namespace Fncts
