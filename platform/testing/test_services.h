// Every platform double, installed for the lifetime of one object.
#pragma once

#include "platform/services.h"
#include "platform/testing/fake_tick_clock.h"
#include "platform/testing/recording_sound_backend.h"
#include "platform/testing/scripted_dialog_presenter.h"
#include "platform/testing/simple_doubles.h"

#include <QByteArray>
#include <QString>

namespace platform::testing {

// Declare it first in a test so the doubles are in place for everything that follows; a test
// that wants a real service for one part can install a second, nested ServicesScope built from
// set() with that member replaced. Pictures come from the build's folder (useBuildResources()).
class TestServices {
public:
    TestServices();

    Services set();

    FakeTickClock clock;
    RecordingSoundBackend sound;
    CountingBeeper beeper;
    ScriptedDialogPresenter dialogs;
    RecordingUrlOpener urls;
    FakeSpecialFolders folders;
    FakeModifierKeys modifiers;

private:
    ServicesScope scope_;
};

// Makes the program's code load the build's pictures and sounds, from the folder CTest names in
// TESSARUNE_TEST_RESOURCES: a test's executable does not sit beside them as the game does. Nothing
// changes when the variable is not set (a test run by hand).
void useBuildResources();

// The scratch folder CTest gives this test (TESSARUNE_TEST_TMP), created when missing; the
// system's temporary folder when run by hand.
QString scratchFolder();

// Where a test makes a folder of its own (and removes it at its end) when the folder's path must be
// short, as a socket's is (the scratch folder lies as deep as the build), and another user may have to
// reach it: the system's temporary folder, or /tmp when others cannot pass through that one (a private
// TMPDIR) or when it lies deeper than kLongestSharedFolder.
QString sharedTemporaryFolder();

// The program listens at a socket path of 100 bytes at most (shell::SingleInstance, within the
// system's 107); the deepest a test goes under the shared folder to the running copy's socket is 73:
// "/home-XXXXXX/XDG_DATA_HOME/org.tessarune.Tessarune Datas/Tessarune.socket" (a home of its own
// under the folder, its data folder, the socket in that).
inline constexpr qsizetype kLongestSharedFolder = 100 - 73;

// The whole file, or nothing when it cannot be read.
QByteArray fileContents(const QString& path);

// Writes `bytes` as the whole file; false when any of it is not written.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace platform::testing
