// What the tests that run the built program in a process of its own share: a home folder of the test's
// own, giving folders to another player, the moment the program holds its lock, and a player's limit
// on threads.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace game_process {

// A home under `base` with its three XDG folders (the player's alone) and an empty data folder, and a
// runtime folder under platform::testing::sharedTemporaryFolder(): the running copy's socket goes
// there, and a socket's address has room for a short path only. The environment is the test's with
// these set.
struct Home {
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QTemporaryDir> runtime;
    QProcessEnvironment environment;
    QString data;

    // False when a folder could not be made.
    bool make(const QString& base);
    QString file(const QString& name) const { return data + QLatin1Char('/') + name; }
};

// The preferences of a player who has launched the game before: no About window, no donation reminder,
// no update check, the unsaved-game question on; `autoSave` is "OuvPart", `volume` "Vol".
QByteArray preferences(bool autoSave, int volume = 60);

// Gives the folder and everything in it to `user` (links themselves).
bool giveTo(const QString& folder, uid_t user);

// /proc says the program catches SIGTERM, which then ends it as a logout does: from the making of its
// game window on, before that window's opening. A program started with its data folder there holds
// its lock by then, taken first of all; on a first run the lock comes once the opening has made the
// folder, a moment later.
bool catchesTermination(qint64 pid);

// Makes `process` run as `user` (in the child, before the program runs: a limit on a player's threads
// binds only a player who is not the administrator), with the environment given, its errors on the
// test's and its output dropped.
void runAs(QProcess& process, const QProcessEnvironment& environment, uid_t user);

// The threads of every process whose real user is `user`: what RLIMIT_NPROC holds against it.
int threadsOf(uid_t user);

// A user no process runs as, so that nothing else counts against the limit of the test's player.
std::optional<uid_t> idleUser();

// Holds the processes of `user` to `limit` threads through process `pid` (RLIMIT_NPROC, soft and hard),
// set as that player would set it, from a process of theirs: the administrator here may not change
// another process's limits. False when it could not be set.
bool limitThreads(pid_t pid, uid_t user, int limit);

} // namespace game_process
