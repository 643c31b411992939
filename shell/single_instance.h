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
    // The lock and the socket live in `folder`, the application-data folder (mode 0700).
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the running copy: it holds the lock (a lock left by a copy that died is
    // taken over) and listens for later copies. False when another copy holds the lock.
    bool Claim();
    bool Claimed() const { return claimed_; }

    // In a later copy: sends the paths to the running copy and waits for it to confirm, at most
    // `timeoutMs`. False when no running copy answered.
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
    QLockFile lock_;
    QLocalServer server_;
    bool claimed_ = false;
};

// The documents named on a command line, as absolute paths (options are left out).
QStringList DocumentArguments(const QStringList& arguments);

} // namespace shell
