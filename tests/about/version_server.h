// A small HTTP server on 127.0.0.1 for the update check's tests: it answers every request with one
// scripted response, or never answers, and counts the requests it got.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QStringList>
#include <QUrl>

class VersionServer : public QObject {
    Q_OBJECT
public:
    // Plain HTTP, or HTTPS with the given certificate and key.
    VersionServer();
    VersionServer(const QSslCertificate& certificate, const QSslKey& key);

    // Every request gets this status and body.
    void respond(int status, QByteArray body);
    // The first request is sent on to this path with a 302.
    void redirectFirstTo(QByteArray path) { redirectTo_ = std::move(path); }
    // Requests are read but never answered.
    void stayMute() { mute_ = true; }
    // Every request gets a 200 whose body of `size` bytes is made only as fast as the client takes it:
    // `head`, then `filler` over and over. A negative size announces no length and never ends.
    void streamBody(QByteArray head, QByteArray filler, qint64 size);
    // The body bytes handed to the socket so far, and whether the client closed the connection
    // before the whole body was sent.
    qint64 bytesStreamed() const { return streamed_; }
    bool streamCutShort() const { return cutShort_; }

    QUrl base() const;
    // The paths of the requests received, in order.
    const QStringList& requests() const { return requests_; }

private:
    void onConnection();
    void answer(QTcpSocket* socket);
    void stream(QTcpSocket* socket);
    QByteArray streamedBytes(qint64 count) const;

    QTcpServer* server_;
    bool tls_ = false;
    bool mute_ = false;
    int status_ = 200;
    QByteArray body_;
    QByteArray redirectTo_;
    QStringList requests_;
    bool streaming_ = false;
    QByteArray streamHead_;
    QByteArray streamFiller_;
    qint64 streamSize_ = 0;
    qint64 streamed_ = 0;
    bool cutShort_ = false;
};
