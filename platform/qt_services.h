// The Qt implementations of every platform service, as one set that main() installs.
#pragma once

#include "platform/services.h"

#include <memory>

namespace platform {

class QtTickClock;
class QtBeeper;
class QtDialogPresenter;
class QtUrlOpener;
class QtSpecialFolders;
class QtModifierKeys;

// Create on the interface thread after the QApplication and keep it until the event loop has
// ended. Sounds come from the resources folder; with no audio output they are silent.
class QtServices {
public:
    QtServices();
    ~QtServices();
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

    Services set() const;
    bool soundIsSilent() const { return silent_; }

private:
    bool silent_ = true;
    std::unique_ptr<QtTickClock> clock_;
    std::unique_ptr<SoundBackend> sound_;
    std::unique_ptr<QtBeeper> beeper_;
    std::unique_ptr<QtDialogPresenter> dialogs_;
    std::unique_ptr<QtUrlOpener> urls_;
    std::unique_ptr<QtSpecialFolders> folders_;
    std::unique_ptr<QtModifierKeys> modifiers_;
};

} // namespace platform
