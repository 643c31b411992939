// The small Qt services: beeper, dialogs, URL opener, special folders, modifier keys.
#pragma once

#include "platform/beeper.h"
#include "platform/dialog_presenter.h"
#include "platform/modifier_keys.h"
#include "platform/system_folders.h"
#include "platform/url_opener.h"

#include <QObject>

namespace platform {

class QtBeeper final : public Beeper {
public:
    void beep() override;
};

class QtDialogPresenter final : public DialogPresenter {
public:
    DialogButton showMessage(const MessageRequest& request) override;
    void showPlain(const QString& text) override;
    std::optional<QString> chooseFileToOpen(const FileRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileRequest& request) override;
};

class QtUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

// Application data: QStandardPaths::GenericDataLocation; preferences: GenericConfigLocation;
// documents: DocumentsLocation (returned even when that folder does not exist); home: HomeLocation.
class QtSpecialFolders final : public SpecialFolders {
public:
    QString applicationData() const override;
    QString preferences() const override;
    QString documents() const override;
    QString home() const override;
};

// Watches the application's input events on the interface thread and keeps the snapshot that
// workers read. Create it on the interface thread after the QApplication.
class QtModifierKeys final : public QObject, public ModifierKeys {
public:
    QtModifierKeys();
    ~QtModifierKeys() override;
    Modifiers current() const override;
    ModifierReleases releases() const override;
    Modifiers keysOfLastKeyPress() const override;
    // Asks the window system for the keys now; interface thread only.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void store(Qt::KeyboardModifiers modifiers);
    ModifierRecord record_;
};

} // namespace platform
