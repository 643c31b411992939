// Fuzzes the reader of the update server's version file: any reply body, and any waiting text at all,
// is read without a crash, a leak or undefined behaviour, and what the reader concludes holds together:
// a version it accepts comes from a well-formed file, and only the running version is up to date.
#include "about/version_file.h"

#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace {

const QString kAddress = QStringLiteral("https://tessarune.example.org/Kavo/NtVers/Tessarune_V.txt");
const QString kRunning = QStringLiteral("1.2.3");

void require(bool holds) {
    if (!holds) __builtin_trap();
}

bool startsWith(const QString& text, QStringView prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool hasCarriageReturn(const about::VersionCheck& check) {
    const QChar cr(u'\r');
    return check.versionLine.contains(cr) || check.notes.contains(cr) || check.downloadPage.contains(cr) ||
           check.historyPage.contains(cr) || check.errorText.contains(cr);
}

void checkReply(const QByteArray& body) {
    using about::VersionOutcome;
    const about::VersionCheck check =
        about::readVersionFile(about::waitingTextOfReply(kAddress, body), kRunning);
    require(check.outcome == VersionOutcome::Malformed || check.outcome == VersionOutcome::UpToDate ||
            check.outcome == VersionOutcome::NewVersion);
    require(check.errorText.isEmpty());
    require(check.historyPage == about::historyPageOf(kAddress));
    require(!hasCarriageReturn(check));
    require(!check.notes.endsWith(u'\n'));
    if (check.outcome == VersionOutcome::Malformed) return;

    require(startsWith(check.downloadPage, u"https://") && startsWith(check.versionLine, u"v."));
    // Only the running version's own line is up to date.
    const bool ours = check.versionLine.compare(QStringLiteral("v.") + kRunning, Qt::CaseInsensitive) == 0;
    require((check.outcome == VersionOutcome::UpToDate) == ours);
    // The server's own version, running, is up to date.
    const about::VersionCheck same =
        about::readVersionFile(about::waitingTextOfReply(kAddress, body), check.versionLine.mid(2));
    require(same.outcome == VersionOutcome::UpToDate);
}

void checkWaitingText(const QByteArray& bytes) {
    using about::VersionOutcome;
    const QString text = QString::fromUtf8(bytes);
    const about::VersionCheck check = about::readVersionFile(text, kRunning);
    require((check.outcome == VersionOutcome::Nothing) == text.isEmpty());
    const bool lineEnd = text.contains(u'\n') || text.contains(u'\r');
    require((check.outcome == VersionOutcome::Error) == (!text.isEmpty() && !lineEnd));
    if (check.outcome == VersionOutcome::Error) require(check.errorText == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkReply(bytes);
    checkWaitingText(bytes);
    return 0;
}
