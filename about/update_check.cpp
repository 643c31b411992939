#include "about/update_check.h"

#include "about/version_file.h"
#include "about/vrf_ver_maj.h"
#include "about/web_addresses.h"
#include "platform/system_proxy.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace about {

namespace {

constexpr int kRetryMs = static_cast<int>(UpdateCheck::kRetryWhileBusy.count());

} // namespace

UpdateCheck::UpdateCheck(QString runningVersion, QObject* parent)
    : UpdateCheck(std::move(runningVersion), updateServerBase(), kTimeOut, parent) {}

UpdateCheck::UpdateCheck(QString runningVersion, const QUrl& serverBase, std::chrono::milliseconds timeOut,
                         QObject* parent)
    : QObject(parent), runningVersion_(std::move(runningVersion)),
      versionFile_(isAcceptedServerBase(serverBase) ? versionFileUrl(serverBase) : QUrl()), timeOut_(timeOut),
      tls_(QSslConfiguration::defaultConfiguration()), URLCnctVerMaJ_(this) {
    const QList<QSslCertificate> extraRoots = extraCaCertificates();
    if (!extraRoots.isEmpty()) tls_.addCaCertificates(extraRoots);

    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (!reply_) return;
        timedOut_ = true;
        reply_->abort();
    });

    timerVerMaJ_.setSingleShot(true);
    timerVerMaJ_.setInterval(1);
    connect(&timerVerMaJ_, &QTimer::timeout, this, &UpdateCheck::TimerVerMaJ_Action);
}

UpdateCheck::~UpdateCheck() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool UpdateCheck::SendRequest() {
    if (reply_) return false;
    if (!versionFile_.isValid()) {
        URLCnctVerMaJ_Error(QNetworkReply::ProtocolUnknownError,
                            QStringLiteral("The update server's address is not accepted"));
        return false;
    }
    // Qt looks the system's proxy up inside get(), on a helper thread that the system may refuse; the
    // look-up without its helper crashes the program. A check that cannot have it fails like a check
    // whose server cannot be reached.
    if (!platform::systemProxyLookUpRuns()) {
        URLCnctVerMaJ_Error(QNetworkReply::UnknownNetworkError,
                            QStringLiteral("The system refused the update check a thread"));
        return false;
    }
    QNetworkRequest request(versionFile_);
    request.setSslConfiguration(tls_);
    requested_ = versionFile_;
    timedOut_ = false;
    oversized_ = false;
    received_.clear();
    reply_ = URLCnctVerMaJ_.get(request);
    // Without a bound on its buffer the network thread reads on as fast as the server sends, however
    // soon the body is known to be too long.
    reply_->setReadBufferSize(kMaxVersionFileBytes);
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (reply_ && !takeArrivedBytes(reply_)) {
            oversized_ = true;
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::onReplyFinished);
    deadline_.start(timeOut_);
    return true;
}

bool UpdateCheck::takeArrivedBytes(QNetworkReply* reply) {
    // One byte past the cap is enough to know the body is too long.
    received_ += reply->read(kMaxVersionFileBytes + 1 - received_.size());
    return received_.size() <= kMaxVersionFileBytes;
}

void UpdateCheck::onReplyFinished() {
    deadline_.stop();
    QNetworkReply* reply = reply_.data();
    reply_.clear();
    if (!reply) return;
    reply->deleteLater();
    // The end of the body may still wait in the reply's buffer.
    if (!timedOut_ && !oversized_ && !takeArrivedBytes(reply)) oversized_ = true;
    const QByteArray body = std::exchange(received_, QByteArray());
    const QString address = requested_.toString(QUrl::FullyEncoded);

    if (timedOut_) {
        URLCnctVerMaJ_Error(QNetworkReply::TimeoutError, QStringLiteral("The server did not answer in time"));
        return;
    }
    if (oversized_) {
        // No version file is that long: what came is dropped unread, and the empty body stands for the
        // malformed file it is.
        URLCnctVerMaJ_ContentReceived(address, 0, QByteArray());
        return;
    }
    // Any answer of the server, an error page included, is content; only a failed exchange is an error.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        URLCnctVerMaJ_ContentReceived(address, status.toInt(), body);
        return;
    }
    URLCnctVerMaJ_Error(reply->error(), reply->errorString());
}

void UpdateCheck::URLCnctVerMaJ_ContentReceived(const QString& url, int /*httpStatus*/,
                                                const QByteArray& content) {
    Fncts::TexteVerMaJ = waitingTextOfReply(url, content);
    timerVerMaJ_.start();
}

void UpdateCheck::URLCnctVerMaJ_Error(int number, const QString& message) {
    Fncts::TexteVerMaJ = waitingTextOfError(number, message);
    timerVerMaJ_.start();
}

void UpdateCheck::TimerVerMaJ_Action() {
    const bool busy = Fncts::VrfVerMaJ(runningVersion_, Localisation::Txt_Ver_a_jour(),
                                       Localisation::Txt_Ver_Nouv(), Localisation::Txt_Ver_MaJ_impo(),
                                       Localisation::Btn_Ok(), Localisation::Btn_Historic(),
                                       Localisation::Btn_SiteWeb(), Localisation::Btn_Fermer());
    if (busy) {
        if (timerVerMaJ_.interval() != kRetryMs) timerVerMaJ_.setInterval(kRetryMs);
        timerVerMaJ_.start();
        return;
    }
    if (timerVerMaJ_.interval() != 1) timerVerMaJ_.setInterval(1);
    // A reply stored while the report's dialog was open has armed the timer meanwhile: it stays armed
    // for that text, which would otherwise wait until the next request.
    if (Fncts::TexteVerMaJ.isEmpty())
        timerVerMaJ_.stop();
    else
        timerVerMaJ_.start();
    emit textDealtWith();
}

} // namespace about
