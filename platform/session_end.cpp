#include "platform/session_end.h"

#include <QApplication>
#include <QDialog>

namespace platform {

namespace {

int modalLoops = 0;

void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup) return;
    }
}

// The active modal window is the innermost one: once it is dismissed the one below it is active.
void dismissModals() {
    QWidget* refused = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == refused) return;
        refused = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

} // namespace

SessionEnd& SessionEnd::instance() {
    static SessionEnd one;
    return one;
}

void SessionEnd::begin() {
    if (ending_) return;
    ending_ = true;
    // Only an application with widgets has windows to dismiss.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        closePopups();
        dismissModals();
    }
    emit began();
}

void SessionEnd::loseDisplay() {
    if (displayGone_) return;
    displayGone_ = true;
    ending_ = true;
    emit displayLost();
}

int SessionEnd::openModals() {
    return modalLoops;
}

ModalScope::ModalScope() {
    ++modalLoops;
}

ModalScope::~ModalScope() {
    --modalLoops;
}

} // namespace platform
