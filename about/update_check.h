// The online update check: the version-file request, its reply, and the timer that hands the reply
// to the report once the program is idle.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QNetworkReply;

namespace about {

// One check object lives as long as the main window. Interface thread only.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTimeOut{10000};
    static constexpr std::chrono::milliseconds kRetryWhileBusy{1000};
    // A version file is a few lines: a reply longer than this is stopped as it arrives and counts as
    // a malformed file.
    static constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

    // Talks to updateServerBase() with the extra trusted roots of extraCaCertificates().
    explicit UpdateCheck(QString runningVersion, QObject* parent = nullptr);
    // Talks to `serverBase`, which must pass isAcceptedServerBase(), else every request ends in the
    // error outcome. The roots are set up here, before any request: the access manager remembers a
    // failed handshake per host and port.
    UpdateCheck(QString runningVersion, const QUrl& serverBase, std::chrono::milliseconds timeOut,
                QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Sends the HTTP GET of the version file and returns at once; true when sent. One request at a
    // time: while one is in flight a new one is not sent. Certificates are always checked. The body
    // is taken as it arrives, and the transfer is aborted once it passes kMaxVersionFileBytes. When
    // the system has refused the thread of Qt's proxy look-up, nothing is sent and the check ends in
    // the error outcome.
    bool SendRequest();
    bool requestInFlight() const { return !reply_.isNull(); }
    QUrl versionFileAddress() const { return versionFile_; }

    // The client's events: each stores its text in Fncts::TexteVerMaJ (replacing what waits there)
    // and arms TimerVerMaJ. The HTTP status is not looked at.
    void URLCnctVerMaJ_ContentReceived(const QString& url, int httpStatus, const QByteArray& content);
    void URLCnctVerMaJ_Error(int number, const QString& message);

    // Runs Fncts::VrfVerMaJ; while the program is busy it tries again every second.
    void TimerVerMaJ_Action();
    const QTimer& TimerVerMaJ() const { return timerVerMaJ_; }

signals:
    // A waiting text has been dealt with (reported or, in silent mode, passed over).
    void textDealtWith();

private:
    void onReplyFinished();
    // Moves what has arrived of the body into received_; false once it holds more than the cap.
    bool takeArrivedBytes(QNetworkReply* reply);

    QString runningVersion_;
    QUrl versionFile_;
    std::chrono::milliseconds timeOut_;
    QSslConfiguration tls_;
    QNetworkAccessManager URLCnctVerMaJ_;
    QPointer<QNetworkReply> reply_;
    QUrl requested_;
    QTimer deadline_;
    bool timedOut_ = false;
    QByteArray received_;
    bool oversized_ = false;
    QTimer timerVerMaJ_;
};

} // namespace about
