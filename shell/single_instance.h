// One running copy of the game per user. The first copy holds a lock in the data folder and listens
// on a local socket that only its user can reach; a later copy (a document opened from the desktop
// while the game runs) hands its document paths to the first and ends without writing anything.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>

namespace shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,       // this is the running copy: it holds the lock and listens for later copies
        OtherCopy,   // another running copy holds the lock
        Unavailable, // no lock can be taken here (no such folder): nothing is known
    };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock in `folder`, the application-data folder; a lock left by a copy that died is
    // taken over. Once First, later calls change nothing and say First.
    Claim ClaimIn(const QString& folder);
    bool Claimed() const { return lock_ != nullptr; }

    // In a later copy: sends the paths to the copy running in the folder of the last ClaimIn and
    // waits for it to confirm, at most `timeoutMs`. False when no running copy answered.
    bool HandOver(const QStringList& paths, int timeoutMs = 5000) const;

    // Where the running copy listens: in the data folder, or, when that path is too long for a
    // local socket, in the user's private runtime folder; empty when neither will do.
    static QString SocketPath(const QString& folder);

    // The text a later copy shows when it could not reach the running one.
    static QString HandOverFailedText();

signals:
    // A later copy handed these absolute paths over (possibly none: it was started without a
    // document).
    void documentsReceived(const QStringList& paths);

private:
    void acceptConnection();

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

// The application-data folder's path, whether or not it exists yet.
QString DataFolderPath();

// In main(), before the game window and again once it has prepared the data folder: true when
// another copy runs in `folder`. This copy has then handed its documents over, or said in French
// that it could not, and must end at once, having written nothing.
bool HandedToRunningCopy(SingleInstance& instance, const QString& folder, const QStringList& arguments);

} // namespace shell
