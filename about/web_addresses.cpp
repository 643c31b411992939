/*
 * Builds every web address the program uses from one base: the build's TESSARUNE_UPDATE_BASE_URL,
 * stripped of final slashes. The update check alone may take its base from TESSARUNE_UPDATE_URL
 * instead, and only when isAcceptedServerBase passes it. onServer joins a base and a fixed path as
 * text, and the help, donation, version-file and contact addresses all go through it or through
 * the build's host. The file also builds mailto links, checks outside pages before they open, and
 * loads extra PEM roots from TESSARUNE_UPDATE_CA.
 */
#include "about/web_addresses.h"

#include <QHostAddress>

namespace about {

namespace {

QUrl withoutFinalSlash(QUrl url) {
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    url.setPath(path);
    return url;
}

bool isLoopbackAddress(const QString& host) {
    // Only a literal address parses, so a name such as "localhost" never counts as loopback. Other
    // 127.x addresses differ from LocalHost and are refused as well.
    const QHostAddress address(host);
    return address == QHostAddress(QHostAddress::LocalHost) ||
           address == QHostAddress(QHostAddress::LocalHostIPv6);
}

QString buildHost() {
    return buildServerBase().host();
}

} // namespace

QUrl buildServerBase() {
    // StrictMode makes a malformed setting give an invalid URL instead of a corrected one.
    return withoutFinalSlash(QUrl(QStringLiteral(TESSARUNE_UPDATE_BASE_URL), QUrl::StrictMode));
}

bool isAcceptedServerBase(const QUrl& base) {
    if (!base.isValid() || base.host().isEmpty()) return false;
    if (!base.userInfo().isEmpty() || base.hasQuery() || base.hasFragment()) return false;
    const QString scheme = base.scheme();
    if (scheme == QLatin1String("https")) return true;
    return scheme == QLatin1String("http") && isLoopbackAddress(base.host());
}

QUrl updateServerBase() {
    const QString fromEnvironment = qEnvironmentVariable("TESSARUNE_UPDATE_URL");
    // An unset or empty variable, or one refused by the check, falls back to the build's base
    // without any message.
    if (!fromEnvironment.isEmpty()) {
        const QUrl base(fromEnvironment, QUrl::StrictMode);
        if (isAcceptedServerBase(base)) return withoutFinalSlash(base);
    }
    return buildServerBase();
}

QUrl onServer(const QUrl& base, QStringView path) {
    // An empty or invalid base gives an empty, invalid URL rather than a bare relative path.
    if (!base.isValid() || base.isEmpty()) return {};
    return QUrl(base.toString(QUrl::FullyEncoded) + path.toString(), QUrl::StrictMode);
}

QUrl versionFileUrl(const QUrl& base) {
    return onServer(base, kVersionFilePath);
}

QUrl helpPageUrl() {
    return onServer(buildServerBase(), kHelpPagePath);
}

QUrl payPageUrl() {
    return onServer(buildServerBase(), kPayPagePath);
}

bool isOpenableWebPage(const QUrl& url) {
    // An '@' in the authority is the separator of user information, even of an empty one: any other
    // '@' is percent-encoded there.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           !url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@'));
}

QString makerWebSite() {
    return buildServerBase().toString();
}

QString secondWebSite() {
    return onServer(buildServerBase(), u"/site/").toString();
}

QString contactEmail() {
    // The host always comes from the build's base, never from the update override.
    return QStringLiteral("info@") + buildHost();
}

QString secondEmail() {
    return QStringLiteral("auteurs@") + buildHost();
}

QUrl mailtoUrl(const QString& address, const QString& subject) {
    // Each part is encoded whole, so a '?', '&' or '=' in the subject cannot start another field
    // of the link.
    const QByteArray encoded =
        "mailto:" + QUrl::toPercentEncoding(address) + "?Subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QList<QSslCertificate> extraCaCertificates() {
    const QString path = qEnvironmentVariable("TESSARUNE_UPDATE_CA");
    if (path.isEmpty()) return {};
    // FixedString reads the path literally, not as a wildcard; a file that cannot be read gives an
    // empty list.
    return QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
}

} // namespace about
