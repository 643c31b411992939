// One running copy of the game per user. The first copy holds a lock in the data folder and listens
// on a local socket that takes documents from its user alone; a later copy (a document opened from
// the desktop while the game runs) hands its document paths to the first and ends without writing
// anything.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,        // this is the running copy: it holds the lock and listens for later copies
        OtherCopy,    // another running copy holds the lock and answered on its socket
        SilentCopy,   // a live process holds the lock but nothing answers: nothing can be handed over
        LockNotAFile, // a link, a folder or anything but a file has the lock's name: nothing is known
        Unavailable,  // no lock can be taken here (no such folder, or another user's): nothing is known
    };

    // How long a later copy keeps trying to reach the running copy, which may have taken the lock
    // at the same instant and not be listening yet.
    static constexpr int kReachMs = 3000;
    // A copy creates its lock file empty and holds it a moment later: an empty lock file younger than
    // this that nobody holds may be such a copy's, and is left alone for up to kReachMs.
    static constexpr int kNewLockMs = 1000;

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock in `folder`, the application-data folder, and listens at once. Nothing is written
    // in a folder that is not the player's alone (Fncts::MakeFolderPrivate): Unavailable. Every
    // running copy holds its lock file's kernel lock, so a lock file that no process holds is stale
    // whatever it holds (a copy that died, or a file left empty by a power cut) and is taken over at
    // once, except an empty one younger than kNewLockMs. When a process holds the lock, tries for up
    // to `reachMs` to reach it: OtherCopy once it answers, SilentCopy when it never does. Once First,
    // later calls change nothing and say First.
    Claim ClaimIn(const QString& folder, int reachMs = kReachMs);
    bool Claimed() const { return lock_ != nullptr; }
    // The running copy stops listening only for as long as it cannot listen again (no file
    // descriptor left, say).
    bool Listening() const;

    // In the running copy: removes from its data folder the temporary files that writes of the files
    // named there left when they were cut short (Fncts::RemoveLeftoverTemporaries). Nothing unless this
    // copy holds the lock: another copy may be writing them. The number removed.
    int RemoveLeftoverTemporaries(const QStringList& names) const;

    // The running copy's end when its process cannot end normally (its display went away): stops
    // listening, removing the socket, and releases and removes the lock, as the end of the program does.
    void Release();

    // In a later copy: sends the paths to the copy running in the folder of the last ClaimIn and
    // waits for it to confirm, at most `timeoutMs` in all. False when no running copy answered.
    bool HandOver(const QStringList& paths, int timeoutMs = 10000) const;

    // Where the running copy listens: in the data folder, or, when that path is too long for a
    // local socket, in the user's private runtime folder under a name of that data folder's own;
    // empty when neither will do.
    static QString SocketPath(const QString& folder);

    // The text a later copy shows when it could not reach the running one.
    static QString HandOverFailedText();

signals:
    // A later copy handed these absolute paths over (possibly none: it was started without a
    // document).
    void documentsReceived(const QStringList& paths);

private:
    void listen();
    void listenAgainIfClosed();
    void acceptConnection();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    // Tries to listen again, every second, while the socket is closed.
    QTimer relisten_;
    std::unique_ptr<QLocalServer> server_;
};

// In main(), before the game window and again once it has prepared the data folder: true when
// another copy runs in `folder`, or when the lock's place is taken by something that is not a file.
// This copy has then handed its documents over, or said in French that it could not or why, and
// must end at once, having written nothing. `reachMs` as for ClaimIn.
bool HandedToRunningCopy(SingleInstance& instance, const QString& folder, const QStringList& arguments,
                         int reachMs = SingleInstance::kReachMs);

} // namespace shell
