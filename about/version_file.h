// The version file of the maker's web server and what the update check makes of it. Pure functions:
// no dialogs, no flags, no network.
#pragma once

#include <QByteArray>
#include <QString>

namespace about {

enum class VersionOutcome {
    Nothing,    // no text was waiting
    Error,      // the download failed: the text is the error, it has no line end
    Malformed,  // the file is not a version file
    UpToDate,   // the server's version is ours
    NewVersion, // the server names another version than ours, newer or older
};

struct VersionCheck {
    VersionOutcome outcome = VersionOutcome::Nothing;
    QString errorText;   // Error: the whole waiting text
    QString versionLine; // "v." and the server's version, as the file writes it
    QString notes;       // the release notes, with their bullets
    QString downloadPage;
    QString historyPage; // derived from the requested address, never from a redirection
};

// Whether the server's version line names the running version: "v." and the running version,
// letter case aside. Any other line, an older version's or one with a suffix, names another version:
// the maker's server is the reference, so the player hears of any version other than theirs.
bool isRunningVersion(const QString& versionLine, const QString& runningVersion);

// The rewriting of the notes: final line feeds dropped, each " -- " starts a new bulleted line,
// then the first remaining "-- " becomes a bullet.
QString rewriteNotes(QString notes);

// What the version dialogs show of the server's version line and notes, laid out in rows so that
// the dialog stays within the screen and clips nothing: at most kDialogRows rows of at most
// kDialogRowChars characters. A line longer than a row is broken into rows at its blanks, and a word
// longer than a row is broken at the row's width; an empty line is a row. A text of more rows keeps
// its first kDialogRows rows and ends with "…"; a text whose lines all fit a row and that has no more
// rows is returned as it is. A row is about what the message box's text column holds before it wraps,
// and 30 of them leave the box well inside a screen 768 pixels high.
inline constexpr int kDialogRows = 30;
inline constexpr int kDialogRowChars = 60;
QString shortenedForDialog(const QString& text);

// The history page for a version file address: its last 6 characters ("_V.txt") become
// "_AffV.html".
QString historyPageOf(const QString& versionFileAddress);

// The text a reply leaves waiting: the requested address, CR LF and the body read as UTF-8, with
// every byte that belongs to no well-formed UTF-8 sequence dropped.
QString waitingTextOfReply(const QString& requestedAddress, const QByteArray& body);

// The text an error leaves waiting: its number, a blank and its message, with no line end.
QString waitingTextOfError(int number, const QString& message);

// Reads the waiting text: either the requested address, a line end and the downloaded body, or an
// error text without a line end. Line ends may be CR LF, CR or LF; a byte-order mark at the start of
// the body is skipped; everything from the first "Older versions" on is ignored. The body is a title
// line beginning "Release Notes", the download page beginning "https://", optionally a line
// beginning "NextVers:" and the line after it, the version line beginning "v.", then the notes.
// Prefixes and the cut are found whatever their case. The version line decides between UpToDate and
// NewVersion by isRunningVersion. Never reads past the end of a short text.
VersionCheck readVersionFile(const QString& waitingText, const QString& runningVersion);

} // namespace about
