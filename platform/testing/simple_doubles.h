// The small doubles: a counting beeper, a recording URL opener, settable folders and keys.
#pragma once

#include "platform/beeper.h"
#include "platform/modifier_keys.h"
#include "platform/system_folders.h"
#include "platform/url_opener.h"

#include <QMutex>
#include <QUrl>
#include <atomic>
#include <vector>

namespace platform::testing {

class CountingBeeper final : public Beeper {
public:
    void beep() override { count_.fetch_add(1); }
    int count() const { return count_.load(); }
    void reset() { count_.store(0); }

private:
    std::atomic<int> count_{0};
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened_.push_back(url);
        return result_;
    }
    const std::vector<QUrl>& opened() const { return opened_; }
    void setResult(bool result) { result_ = result; }

private:
    std::vector<QUrl> opened_;
    bool result_ = true;
};

class FakeSpecialFolders final : public SpecialFolders {
public:
    QString applicationData() const override { return applicationData_; }
    QString preferences() const override { return preferences_; }
    QString documents() const override { return documents_; }
    QString home() const override { return home_; }

    QString applicationData_;
    QString preferences_;
    QString documents_;
    QString home_;
};

class FakeModifierKeys final : public ModifierKeys {
public:
    Modifiers current() const override { return record_.current(); }
    ModifierReleases releases() const override { return record_.releases(); }
    Modifiers keysOfLastKeyPress() const override { return record_.keysOfLastKeyPress(); }
    // From one thread at a time, as the window system's events come.
    void set(Modifiers modifiers) { record_.store(modifiers); }
    // A key (with the modifiers down now) or a mouse button pressed.
    void pressKey() { record_.keyPressed(record_.current()); }
    void pressButton() { record_.buttonPressed(); }

private:
    ModifierRecord record_;
};

} // namespace platform::testing
