#include "version_server.h"

#include <QSslConfiguration>
#include <QTcpSocket>
#include <memory>

// Listening without a port lets the system pick a free one, which base() reads back.
VersionServer::VersionServer() : server_(new QTcpServer(this)) {
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &VersionServer::onConnection);
}

VersionServer::VersionServer(const QSslCertificate& certificate, const QSslKey& key) : tls_(true) {
    auto* server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    server_ = server;
    server_->listen(QHostAddress::LocalHost);
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &VersionServer::onConnection);
}

void VersionServer::respond(int status, QByteArray body) {
    status_ = status;
    body_ = std::move(body);
}

QUrl VersionServer::base() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(server_->serverPort()));
}

void VersionServer::onConnection() {
    // One signal may stand for several queued connections, so the loop takes them all.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Parenting to the server deletes every socket along with it.
        socket->setParent(this);
        // The connection owns the request's bytes: they go with it, whichever of the server and the
        // socket ends first.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            received->append(socket->readAll());
            // The request counts only once its header is complete; any body after the blank line
            // is ignored.
            const qsizetype headerEnd = received->indexOf("\r\n\r\n");
            if (headerEnd < 0) return;
            // The request line "GET /v HTTP/1.1" splits into three parts, and the second is the
            // path; a line without a space records an empty path.
            const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
            requests_.append(requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString());
            received->clear();
            if (!mute_) answer(socket);
        });
    }
}

void VersionServer::answer(QTcpSocket* socket) {
    if (streaming_) {
        stream(socket);
        return;
    }
    // The request is appended before it is answered, so a count of exactly 1 marks the first
    // request across all connections; the request that follows the redirect gets the scripted
    // answer.
    const bool redirect = !redirectTo_.isEmpty() && requests_.size() == 1;
    const QByteArray body = redirect ? QByteArray() : body_;
    QByteArray response = redirect ? "HTTP/1.1 302 Found\r\nLocation: " + redirectTo_ + "\r\n"
                                   : "HTTP/1.1 " + QByteArray::number(status_) + " Scripted\r\n";
    response += "Content-Type: text/plain; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n" + body;
    socket->write(response);
    // Queued bytes are still written before the socket closes.
    socket->disconnectFromHost();
}

void VersionServer::streamBody(QByteArray head, QByteArray filler, qint64 size) {
    streaming_ = true;
    streamHead_ = std::move(head);
    // An empty filler becomes a space, so the modulo in streamedBytes never divides by zero.
    streamFiller_ = filler.isEmpty() ? QByteArray(" ") : std::move(filler);
    streamSize_ = size;
}

QByteArray VersionServer::streamedBytes(qint64 count) const {
    QByteArray bytes;
    bytes.reserve(count);
    // Bytes are indexed from the start of the body. With head "ab", filler "xyz", streamed_ 1 and
    // count 4, the positions 1 to 4 give "bxyz".
    for (qint64 at = streamed_; at < streamed_ + count; ++at)
        bytes += at < streamHead_.size() ? streamHead_.at(at)
                                         : streamFiller_.at((at - streamHead_.size()) % streamFiller_.size());
    return bytes;
}

void VersionServer::stream(QTcpSocket* socket) {
    QByteArray header = "HTTP/1.1 200 Scripted\r\nContent-Type: text/plain; charset=utf-8\r\n";
    // A negative size sends no Content-Length, so the client reads until the connection closes.
    if (streamSize_ >= 0) header += "Content-Length: " + QByteArray::number(streamSize_) + "\r\n";
    socket->write(header + "Connection: close\r\n\r\n");
    // These counters belong to the server, not the socket, so each streamed response starts them
    // again.
    streamed_ = 0;
    cutShort_ = false;

    // Only a little is queued at a time, so the server never holds more than that of the body.
    static constexpr qint64 kQueued = 64 * 1024;
    static constexpr qint64 kChunk = 16 * 1024;
    auto refill = [this, socket] {
        // The loop stops once 64 KiB is queued; each bytesWritten runs it again as the queue
        // drains.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < kQueued &&
               (streamSize_ < 0 || streamed_ < streamSize_)) {
            // With size 40000 and 32768 bytes already sent, the last piece is 7232 bytes.
            const qint64 count = streamSize_ < 0 ? kChunk : std::min(kChunk, streamSize_ - streamed_);
            socket->write(streamedBytes(count));
            streamed_ += count;
        }
        // Only a sized body is closed from this side, once its last byte is queued.
        if (streamSize_ >= 0 && streamed_ == streamSize_) socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, this, refill);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        // A close that comes before the last byte of a sized body, or any close of an endless
        // body, counts as cut short.
        if (streamSize_ < 0 || streamed_ < streamSize_) cutShort_ = true;
    });
    refill();
}
