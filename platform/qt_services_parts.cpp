#include "platform/qt_services_parts.h"

#include "platform/gui_thread.h"
#include "platform/session_end.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform {

void QtBeeper::beep() {
    runOnThreadOf(qApp, [] { QApplication::beep(); });
}

namespace {

QMessageBox::Icon messageBoxIcon(DialogIcon icon) {
    switch (icon) {
    case DialogIcon::Note:
        return QMessageBox::Information;
    case DialogIcon::Caution:
        return QMessageBox::Warning;
    case DialogIcon::Question:
        return QMessageBox::Question;
    case DialogIcon::Stop:
        return QMessageBox::Critical;
    case DialogIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message box has no title of its own: it bears the program's name, where the window system would
// show the executable's ("tessarune"). Not through QGuiApplication::setApplicationDisplayName():
// X11 and Wayland would then append the name to every other window's title as well, the game
// window's "Jeu Cavalier 6x6 cases" becoming "Jeu Cavalier 6x6 cases — Tessarune".
const QString kMessageBoxTitle = QStringLiteral("Tessarune");

// Texts from files or the network reach these boxes, so they are never read as rich text.
void preparePlainBox(QMessageBox& box, const QString& text) {
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(kMessageBoxTitle);
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(text);
}

std::optional<QString> runFileDialog(QFileDialog& dialog, const FileRequest& request) {
    const ModalScope modal;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(request.title);
    if (!request.startFolder.isEmpty()) dialog.setDirectory(request.startFolder);
    if (!request.filter.isEmpty()) dialog.setNameFilter(request.filter);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front();
}

} // namespace

// Once the session ends nobody is there to answer: a dialog asked for then is not shown and answers as
// one closed without an answer, and an open one is dismissed that way (SessionEnd::begin()).

DialogButton QtDialogPresenter::showMessage(const MessageRequest& request) {
    if (sessionEnding()) return DialogButton::None;
    const ModalScope modal;
    QMessageBox box;
    preparePlainBox(box, request.text);
    box.setIcon(messageBoxIcon(request.icon));
    QPushButton* action = request.actionCaption.isEmpty()
                              ? box.addButton(QMessageBox::Ok)
                              : box.addButton(request.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (!request.cancelCaption.isEmpty())
        cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
    QPushButton* alternate = nullptr;
    if (!request.alternateCaption.isEmpty())
        alternate = box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    if (cancel) box.setEscapeButton(cancel);
    // QMessageBox takes a close request for its escape button without that button being pressed;
    // only a button really pressed (by a click, a key or Esc) says buttonClicked.
    const QAbstractButton* pressed = nullptr;
    QObject::connect(&box, &QMessageBox::buttonClicked, &box,
                     [&pressed](QAbstractButton* button) { pressed = button; });
    box.exec();
    const QAbstractButton* clicked = request.close == CloseAnswer::NoButton ? pressed : box.clickedButton();
    if (clicked && clicked == action) return DialogButton::Action;
    if (clicked && clicked == cancel) return DialogButton::Cancel;
    if (clicked && clicked == alternate) return DialogButton::Alternate;
    return DialogButton::None;
}

void QtDialogPresenter::showPlain(const QString& text) {
    if (sessionEnding()) return;
    const ModalScope modal;
    QMessageBox box;
    preparePlainBox(box, text);
    box.addButton(QMessageBox::Ok);
    box.exec();
}

std::optional<QString> QtDialogPresenter::chooseFileToOpen(const FileRequest& request) {
    if (sessionEnding()) return std::nullopt;
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, request);
}

std::optional<QString> QtDialogPresenter::chooseFileToSave(const FileRequest& request) {
    if (sessionEnding()) return std::nullopt;
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the file type's, so that the open dialog's filter and the
    // desktop still recognise the file; the dialog then also asks before replacing the completed name.
    static const QRegularExpression extension(QStringLiteral(R"(\*\.([^\s;)]+))"));
    if (const auto match = extension.match(request.filter); match.hasMatch())
        dialog.setDefaultSuffix(match.captured(1));
    if (!request.suggestedName.isEmpty()) dialog.selectFile(request.suggestedName);
    return runFileDialog(dialog, request);
}

bool QtUrlOpener::open(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

QString QtSpecialFolders::applicationData() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString QtSpecialFolders::preferences() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString QtSpecialFolders::documents() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString QtSpecialFolders::home() const {
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

QtModifierKeys::QtModifierKeys() {
    if (qApp) qApp->installEventFilter(this);
    refresh();
}

QtModifierKeys::~QtModifierKeys() {
    if (qApp) qApp->removeEventFilter(this);
}

Modifiers QtModifierKeys::current() const {
    return record_.current();
}

ModifierReleases QtModifierKeys::releases() const {
    return record_.releases();
}

Modifiers QtModifierKeys::keysOfLastKeyPress() const {
    return record_.keysOfLastKeyPress();
}

void QtModifierKeys::refresh() {
    store(QGuiApplication::queryKeyboardModifiers());
}

void QtModifierKeys::store(Qt::KeyboardModifiers modifiers) {
    record_.store({modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                   modifiers.testFlag(Qt::AltModifier)});
}

bool QtModifierKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The event of a modifier key itself carries the state from before the key changed.
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta) {
            refresh();
            break;
        }
        store(keyEvent->modifiers());
        // A shortcut is offered as ShortcutOverride and, once taken, never arrives as a KeyPress.
        if (event->type() != QEvent::KeyRelease) record_.keyPressed(current());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        store(static_cast<QInputEvent*>(event)->modifiers());
        record_.buttonPressed();
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        store(static_cast<QInputEvent*>(event)->modifiers());
        break;
    case QEvent::ApplicationActivate:
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowActivate:
        refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
