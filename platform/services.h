// The set of platform services in use: the Qt set in the program, test doubles in the tests.
#pragma once

namespace platform {

class TickClock;
class SoundBackend;
class Beeper;
class DialogPresenter;
class UrlOpener;
class SpecialFolders;
class ModifierKeys;

struct Services {
    TickClock* clock = nullptr;
    SoundBackend* sound = nullptr;
    Beeper* beeper = nullptr;
    DialogPresenter* dialogs = nullptr;
    UrlOpener* urls = nullptr;
    SpecialFolders* folders = nullptr;
    ModifierKeys* modifiers = nullptr;
};

// The installed set. Stops the program with a message when none is installed.
// Safe to call from any thread once installed.
const Services& services();

// Installs a set for its own lifetime and puts the previous one back when it ends, so scopes
// nest. Install before any worker thread starts; every member of the set must be non-null.
class ServicesScope {
public:
    explicit ServicesScope(const Services& set);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    Services set_;
    const Services* previous_;
};

} // namespace platform
