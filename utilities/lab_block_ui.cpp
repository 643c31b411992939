#include "utilities/lab_block_ui.h"

#include "platform/services.h"
#include "platform/tick_clock.h"
#include "utilities/internal_error.h"
#include "utilities/message_dialog.h"
#include "utilities/module_values.h"
#include "utilities/sound_playback.h"

#include <QPointer>
#include <algorithm>

namespace Fncts {

namespace {

const QString kSetName = QStringLiteral("LabBlockUI");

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
}

// The index is counted before the label joins the window: once it is a child, the count would
// read its own index before it is set.
LabBlockUI::LabBlockUI(QWidget* window) : LabBlockUI(nextMemberIndex(window), window) {}

void LabBlockUI::applyDesign() {
    setObjectName(kSetName);
    setGeometry(0, 0, 16, 16);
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
        if (!designLabel || designLabel->parentWidget() != window)
            showInternalError(
                internalErrorSplitHead(QStringLiteral("LabBlockUI, LabBlockUI(0).Parent is not Nil")));
        if (designLabel && newLabel) {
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
            if (clock.ticks() > TpDerTicks + 12) BeepNbT(1);
            ShowParentWindow(MemFenetr);
        }
        break;
    default:
        showInternalError(internalErrorSplitHead(QStringLiteral("CmLabBlockUI, Which case ? TampNbre = ") +
                                                 QString::number(mode)));
        break;
    }
    TpDerTicks = clock.ticks();
    return MemFenetr.isNull();
}

} // namespace Fncts
