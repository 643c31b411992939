// Keys typed in the window: Esc stops a search, Backspace and Delete take back, "<" and ">" ask for the
// momentary level-3 hint, and the space bar steps the replay of a complete board.
#include "main_window/win_main.h"

#include "platform/services.h"
#include "platform/sound.h"
#include "utilities/internal_error.h"
#include "utilities/settings.h"
#include "utilities/sound_playback.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

const QString kEscape(QChar(27));
const QString kBackspace(QChar(8));
const QString kDelete(QChar(127));

QString keyText(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Delete:
        return kDelete;
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Less:
        return QStringLiteral("<");
    case Qt::Key_Greater:
        return QStringLiteral(">");
    default:
        return event->text();
    }
}

// A modifier key pressed alone types nothing: holding the magic key must not cancel a hint display.
bool isModifierAlone(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool matchesShortcut(const QList<QAction*>& actions, const QKeySequence& typed) {
    for (const QAction* action : actions) {
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut.matches(typed) == QKeySequence::ExactMatch) return true;
        if (action->menu() && matchesShortcut(action->menu()->actions(), typed)) return true;
    }
    return false;
}

} // namespace

bool WinMain::isMenuShortcut(const QKeyEvent* event) const {
    const QKeySequence typed(event->keyCombination());
    if (matchesShortcut(actions(), typed)) return true;
    const QMenuBar* bar = qobject_cast<const QMenuBar*>(menuWidget());
    return bar && matchesShortcut(bar->actions(), typed);
}

void WinMain::keyPressEvent(QKeyEvent* event) {
    // A menu command whose item is disabled reaches the window as a plain key: it is not for the board.
    if (isModifierAlone(event) || isMenuShortcut(event)) {
        event->ignore();
        return;
    }
    Event_KeyDown(keyText(event));
    event->accept();
}

bool WinMain::Event_KeyDown(const QString& key) {
    if (control_.RechEnCours.load()) {
        const int hint = control_.ThrAffParam.load();
        if (hint != -1) reportInternalError(QStringLiteral("ThrAffParam = %1 and should be -1 !").arg(hint));
        if (key == kEscape) {
            const auto zoum = platform::services().sound->sound(QStringLiteral("Zoum"));
            Fncts::PlayT(zoum.get(), false);
            L_ThreadAutoCherch(false);
            Fncts::WaitSoundEnd(*zoum);
        }
        return true;
    }

    const bool magic = TouchMagic_P();
    const int running = control_.ThrAffParam.load();
    L_ThreadAffCarre(-2, false);
    if (key == kBackspace || key == kDelete) {
        Revenir();
    } else if (key == QLatin1String(" ") && jeu_.Nombre() == jeu_.NbCases() && jeu_.NbCases() > 0) {
        replayStep(magic);
    } else if ((key == QLatin1String("<") || key == QLatin1String(">")) && running == -1) {
        L_ThreadAffCarre(3, true);
    }
    return true;
}

void WinMain::paintReplayCell(int row, int col, engine::Colour fill) {
    // The head is off the board only on a board that lacks a number; nothing is drawn there.
    if (!jeu_.OnBoard(row, col)) return;
    QPainter g;
    painter_.beginLogical(g, CanvTamp);
    DessCell(g, row, col, QString::number(jeu_.Carre(row, col)), fill, engine::kWhiteText);
    g.end();
    publishBoard();
}

void WinMain::replayStep(bool magic) {
    assertNoWorkerRuns();
    // The engine moves the head from the number shown to the next one; the window repaints the two cells.
    const int row = jeu_.CL();
    const int col = jeu_.CC();
    for (const std::string& report : jeu_.ReplayStep(magic))
        Fncts::showInternalError(QString::fromStdString(report));
    paintReplayCell(row, col, engine::kFilledCell);
    paintReplayCell(jeu_.CL(), jeu_.CC(), jeu_.CoulCase());
}
