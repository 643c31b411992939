#include "about/version_file.h"

#include "utilities/text_helpers.h"

#include <QStringList>
#include <algorithm>

namespace about {

namespace {

const QChar kLineFeed(u'\n');

QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), kLineFeed);
    return text;
}

bool beginsWith(const QString& text, QStringView prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

QString lineAt(const QStringList& lines, qsizetype index) {
    return index < lines.size() ? lines.at(index) : QString();
}

// Where a line's first row of the dialog ends: `length` characters shown, the next row starting at
// `resumeAt`.
struct RowBreak {
    qsizetype length;
    qsizetype resumeAt;
};

// A line longer than a row breaks at its last blank that leaves the row within its width (the blank
// itself is not shown), and a word longer than a row at the row's width, never between the two
// halves of a surrogate pair: no row is wider than the box's text column, which would clip it.
RowBreak firstRow(QStringView line) {
    if (line.size() <= kDialogRowChars) return {line.size(), line.size()};
    const qsizetype blank = line.lastIndexOf(u' ', kDialogRowChars);
    if (blank > 0) return {blank, blank + 1};
    const qsizetype width =
        line[kDialogRowChars - 1].isHighSurrogate() ? kDialogRowChars - 1 : kDialogRowChars;
    return {width, width};
}

} // namespace

bool isRunningVersion(const QString& versionLine, const QString& runningVersion) {
    return versionLine.compare(QStringLiteral("v.") + runningVersion, Qt::CaseInsensitive) == 0;
}

QString rewriteNotes(QString notes) {
    while (notes.endsWith(kLineFeed)) notes.chop(1);
    notes.replace(QStringLiteral(" -- "), QStringLiteral("\n\u2022 "));
    const qsizetype first = notes.indexOf(QStringLiteral("-- "));
    if (first >= 0) notes.replace(first, 3, QStringLiteral("\u2022 "));
    return notes;
}

QString shortenedForDialog(const QString& text) {
    QStringList rows;
    bool cut = false;
    for (QStringView line : QStringView(text).split(kLineFeed)) {
        // An empty line is a row too.
        do {
            if (rows.size() == kDialogRows) {
                cut = true;
                break;
            }
            const RowBreak next = firstRow(line);
            rows.append(line.first(next.length).toString());
            line = line.sliced(next.resumeAt);
        } while (!line.isEmpty());
        if (cut) break;
    }
    if (!cut) return rows.join(kLineFeed);
    // The ellipsis takes the place of the last character when the last row is full, so it never
    // begins a row of its own; half a surrogate pair goes with that character.
    QString& last = rows.last();
    if (last.size() == kDialogRowChars) last.chop(1);
    if (!last.isEmpty() && last.back().isHighSurrogate()) last.chop(1);
    return rows.join(kLineFeed) + QChar(0x2026);
}

QString historyPageOf(const QString& versionFileAddress) {
    return versionFileAddress.left(std::max<qsizetype>(0, versionFileAddress.size() - 6)) +
           QStringLiteral("_AffV.html");
}

QString waitingTextOfReply(const QString& requestedAddress, const QByteArray& body) {
    const QByteArray text = requestedAddress.toUtf8() + "\r\n" + body;
    return Fncts::IsValidUtf8(text) ? QString::fromUtf8(text) : Fncts::NettoiBadEncod(text);
}

QString waitingTextOfError(int number, const QString& message) {
    QString text = QString::number(number) + QLatin1Char(' ') + message;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

VersionCheck readVersionFile(const QString& waitingText, const QString& runningVersion) {
    VersionCheck check;
    if (waitingText.isEmpty()) return check;

    const QString text = withLineFeeds(waitingText);
    const qsizetype firstLineEnd = text.indexOf(kLineFeed);
    if (firstLineEnd < 0) {
        check.outcome = VersionOutcome::Error;
        check.errorText = text;
        return check;
    }

    const QString address = text.left(firstLineEnd);
    QString body = text.mid(firstLineEnd + 1);
    if (body.startsWith(QChar(0xFEFF))) body.remove(0, 1);
    const qsizetype older = body.indexOf(QStringLiteral("Older versions"), 0, Qt::CaseInsensitive);
    if (older >= 0) body.truncate(older);

    const QStringList lines = body.split(kLineFeed);
    const QString title = lineAt(lines, 0);
    const QString download = lineAt(lines, 1);
    const qsizetype versionIndex = beginsWith(lineAt(lines, 2), u"NextVers:") ? 4 : 2;
    const QString version = lineAt(lines, versionIndex);

    check.versionLine = version;
    check.downloadPage = download;
    check.historyPage = historyPageOf(address);
    check.notes = rewriteNotes(lines.mid(versionIndex + 1).join(kLineFeed));

    const bool wellFormed = beginsWith(title, u"Release Notes") && beginsWith(download, u"https://") &&
                            beginsWith(version, u"v.");
    if (!wellFormed)
        check.outcome = VersionOutcome::Malformed;
    else
        check.outcome =
            isRunningVersion(version, runningVersion) ? VersionOutcome::UpToDate : VersionOutcome::NewVersion;
    return check;
}

} // namespace about
