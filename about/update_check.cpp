#include "about/update_check.h"

#include "about/version_file.h"
#include "about/vrf_ver_maj.h"
#include "about/web_addresses.h"
#include "utilities/localisation.h"
#include "utilities/module_values.h"

#include <QNetworkReply>
#include <QNetworkRequest>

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
    QNetworkRequest request(versionFile_);
    request.setSslConfiguration(tls_);
    requested_ = versionFile_;
    timedOut_ = false;
    reply_ = URLCnctVerMaJ_.get(request);
    connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::onReplyFinished);
    deadline_.start(timeOut_);
    return true;
}

void UpdateCheck::onReplyFinished() {
    deadline_.stop();
    QNetworkReply* reply = reply_.data();
    reply_.clear();
    if (!reply) return;
    reply->deleteLater();

    if (timedOut_) {
        URLCnctVerMaJ_Error(QNetworkReply::TimeoutError, QStringLiteral("The server did not answer in time"));
        return;
    }
    // Any answer of the server, an error page included, is content; only a failed exchange is an error.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        URLCnctVerMaJ_ContentReceived(requested_.toString(QUrl::FullyEncoded), status.toInt(),
                                      reply->readAll());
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
