// Every web address of the program: the maker's web server with its fixed paths (the About window,
// the update check, and the shell's help and donation commands), the contact links, and the rules
// that decide which addresses the program will open. The server's base is the build setting
// TESSARUNE_UPDATE_BASE_URL, given to this library alone.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringView>
#include <QUrl>

namespace about {

inline constexpr QStringView kVersionFilePath = u"/Kavo/NtVers/Tessarune_V.txt";
inline constexpr QStringView kHelpPagePath = u"/Kavo/PgAide/Tessarune_FAQ.html";
inline constexpr QStringView kPayPagePath = u"/site/PayPage.html?Tessarune";
// The web site of the maker of the toolkit the program is built with (the About window's badge).
inline constexpr QStringView kToolkitSite = u"https://www.qt.io/";
// Where that maker explains the licence under which the program uses its toolkit (the About text).
inline constexpr QStringView kToolkitLicence = u"https://www.qt.io/licensing/";

// The maker's web server as this build was configured (TESSARUNE_UPDATE_BASE_URL), no final '/'.
QUrl buildServerBase();

// A base the update check may talk to: https with a host, or plain http only to the loopback
// addresses 127.0.0.1 and ::1; never with user information, a query or a fragment.
bool isAcceptedServerBase(const QUrl& base);

// The base of the update check: TESSARUNE_UPDATE_URL when it is set and accepted, else the build's.
QUrl updateServerBase();

// base + path, where path starts with '/' and may carry a query. Invalid when the base is.
QUrl onServer(const QUrl& base, QStringView path);

QUrl versionFileUrl(const QUrl& base);
QUrl helpPageUrl();
QUrl payPageUrl();

// A page that came from outside (the download page of a version file) is opened only when it is
// a valid https address with a host and without user information: "https://name@host/" shows a
// name where the host is expected and so can pass off one site as another.
bool isOpenableWebPage(const QUrl& url);

// The contact links of the About window, all on the build's server.
QString makerWebSite();
QString secondWebSite();
QString contactEmail();
QString secondEmail();

// "mailto:" + the address and "?Subject=" + the subject, each percent-encoded as one URL component.
QUrl mailtoUrl(const QString& address, const QString& subject);

// Extra trusted roots for a test server: the PEM certificates of the file named by
// TESSARUNE_UPDATE_CA, or none. They are added to the system's roots, never replace them.
QList<QSslCertificate> extraCaCertificates();

} // namespace about
