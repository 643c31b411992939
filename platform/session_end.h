// The end of the session: a termination signal (the desktop's logout, `kill`, Ctrl+C in a terminal)
// asks the program to end, and nobody may be left to answer a question. From then on no dialog waits
// for an answer and the game window closes without its refusals. The display can also go away under
// the program (a display server that crashes, a logout that ends it first): then nothing can be shown
// any more and the process ends as soon as the game is kept.
#pragma once

#include <QObject>

namespace platform {

// Interface thread only.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    static SessionEnd& instance();

    bool ending() const { return ending_; }
    // Marks the session as ending, closes any open popup menu, dismisses every open modal window
    // innermost first (a dialog as if it were closed without an answer: QDialog::reject()), then
    // emits began(). Later calls do nothing.
    void begin();
    // The connection to the display server broke, and the process ends as soon as this returns. Marks
    // the session as ending without touching any window (nothing can be shown or dismissed now), then
    // emits displayLost(). Later calls do nothing.
    void loseDisplay();
    bool displayGone() const { return displayGone_; }
    // A new run of the program in the same process (the end-to-end tests) starts with none.
    void reset() {
        ending_ = false;
        displayGone_ = false;
    }

    // How many modal event loops of the program (message boxes, file dialogs, the About window) are
    // running now. A dismissed one still counts until its loop has returned to its caller.
    static int openModals();

signals:
    // The window's close follows; the modal loops have been told to return.
    void began();
    // The display is gone: what is to be kept must be written now, without the event loop, without a
    // window and without waiting for anything but the workers.
    void displayLost();

private:
    bool ending_ = false;
    bool displayGone_ = false;
};

inline bool sessionEnding() {
    return SessionEnd::instance().ending();
}

// Held around each modal event loop the program runs, so that the close of an ending session waits
// until every one has unwound.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

} // namespace platform
