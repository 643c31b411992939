/*
 * Writes and parses the fifteen-line saved-game text. LineReader splits the bytes into lines,
 * Fields splits a line at TABs, and CanonicalInteger with InRange turns each field into a bounded
 * number. ParseSavedGame fills one engine::SavedGame line by line and stops at the first broken
 * rule with its ReadError. The game is returned only after the consistency check of the whole
 * record, so a refused file never yields a partly filled game.
 */
#include "saved_games/saved_game_format.h"

#include "engine/engine.h"
#include "utilities/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace savedgames {

namespace {

constexpr std::string_view kRowEnd = "@";
constexpr std::string_view kFileEnd = "@@@";
constexpr std::string_view kLineEnd = "\r\n";

// Hands out the file's lines one by one, each without its line end and repaired when it is not UTF-8.
class LineReader {
public:
    explicit LineReader(QByteArrayView bytes) : rest_(bytes) {
        if (rest_.startsWith("\xEF\xBB\xBF")) rest_ = rest_.sliced(3);
    }

    // The next line, or none at the end of the text; error_ tells an over-long line from the end.
    std::optional<QByteArray> next() {
        // A text ending in LF leaves rest_ empty, so it gives no extra empty line after the last
        // one.
        if (rest_.isEmpty()) return std::nullopt;
        const qsizetype end = rest_.indexOf('\n');
        QByteArrayView line = end < 0 ? rest_ : rest_.first(end);
        // Without an LF the whole remainder is the last line and nothing is left for the next
        // call.
        rest_ = end < 0 ? QByteArrayView() : rest_.sliced(end + 1);
        if (end >= 0 && line.endsWith('\r')) line.chop(1);
        // The flag makes the caller report LineTooLong instead of MissingLine when this returns
        // none.
        if (line.size() > kMaxLineBytes) {
            tooLong_ = true;
            return std::nullopt;
        }
        // Bytes that are not UTF-8 are cleaned out before any rule sees the line.
        if (Fncts::IsValidUtf8(line)) return line.toByteArray();
        return Fncts::NettoiBadEncod(line).toUtf8();
    }
    bool tooLong() const { return tooLong_; }

private:
    QByteArrayView rest_;
    bool tooLong_ = false;
};

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The fields of a line: the pieces between TABs, counted from 1; a missing field is empty.
class Fields {
public:
    explicit Fields(std::string_view line) : rest_(line) {}
    // Once the TABs run out every further call gives an empty field, which CanonicalInteger
    // refuses; a short row therefore fails as a value, not as a missing line.
    std::string_view next() {
        const std::size_t tab = rest_.find('\t');
        const std::string_view field = rest_.substr(0, tab);
        rest_ = tab == std::string_view::npos ? std::string_view() : rest_.substr(tab + 1);
        return field;
    }

private:
    std::string_view rest_;
};

// Both bounds are inclusive: InRange("15", 0, 15) gives 15, and "16" gives none.
std::optional<std::int64_t> InRange(std::string_view field, std::int64_t low, std::int64_t high) {
    const std::optional<std::int64_t> value = CanonicalInteger(field);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

ReadOutcome Refused(ReadError error) {
    return {std::nullopt, error};
}

void AppendNumber(QByteArray& text, std::int64_t value) {
    text.append(std::to_string(value));
}

} // namespace

std::optional<std::int64_t> CanonicalInteger(std::string_view field) {
    // "-" alone leaves no digits and is refused on the next line; "+7" fails the digit test.
    const std::string_view digits = field.starts_with('-') ? field.substr(1) : field;
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // "0" alone; never a leading zero, never "-0".
    if (digits.front() == '0' && (digits.size() > 1 || digits.size() != field.size())) return std::nullopt;
    std::int64_t value = 0;
    // from_chars reports values outside 64 bits: "9223372036854775808" gives result_out_of_range
    // and thus none.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// The writer mirrors the reader's layout: each value is followed by a TAB, so "@" is read back as
// the field after the last value.
QByteArray SavedGameText(const engine::SavedGame& game) {
    QByteArray text;
    text.reserve(800);
    AppendNumber(text, game.mode >= 0 && game.mode <= 3 ? game.mode : 4);
    text.append(kLineEnd);
    // All kStoredSide rows are written whatever the mode, and the reader expects all of them
    // again.
    for (int r = 0; r < engine::kStoredSide; ++r) {
        for (int c = 0; c < engine::kStoredSide; ++c) {
            AppendNumber(text, game.at(r, c));
            text.append('\t');
        }
        text.append(kRowEnd).append(kLineEnd);
    }
    for (const std::int16_t d : game.dirNbre) {
        AppendNumber(text, d);
        text.append('\t');
    }
    text.append(kRowEnd).append(kLineEnd);
    AppendNumber(text, game.caseDepart);
    text.append(kLineEnd);
    AppendNumber(text, game.nbSol);
    text.append(kLineEnd);
    text.append(kFileEnd).append(kLineEnd);
    return text;
}

ReadOutcome ParseSavedGame(QByteArrayView bytes) {
    LineReader lines(bytes);
    // nextLine stores the line and tells whether there was one, so every step can return at once
    // on a missing line.
    const auto nextLine = [&lines](std::optional<QByteArray>& line) {
        line = lines.next();
        return line.has_value();
    };
    // One refusal covers both ways a line can be lacking: the text ran out, or LineReader stopped
    // at an over-long line.
    const auto missing = [&lines] {
        return Refused(lines.tooLong() ? ReadError::LineTooLong : ReadError::MissingLine);
    };

    engine::SavedGame game;
    std::optional<QByteArray> line;
    if (!nextLine(line)) return missing();
    const auto mode = InRange(view(*line), 0, 3);
    if (!mode) return Refused(ReadError::Mode);
    game.mode = static_cast<int>(*mode);
    // The mode read first bounds every board value: each must lie in 0..BoardCells(mode).
    const int nbCases = engine::BoardCells(game.mode);

    for (int r = 0; r < engine::kStoredSide; ++r) {
        if (!nextLine(line)) return missing();
        Fields fields(view(*line));
        for (int c = 0; c < engine::kStoredSide; ++c) {
            // Each field is read in turn; anything after the eleventh field of a row is never
            // looked at.
            const auto value = InRange(fields.next(), 0, nbCases);
            if (!value) return Refused(ReadError::BoardValue);
            game.at(r, c) = static_cast<std::int16_t>(*value);
        }
        if (fields.next() != kRowEnd) return Refused(ReadError::RowEnd);
    }

    if (!nextLine(line)) return missing();
    Fields chain(view(*line));
    for (std::int16_t& d : game.dirNbre) {
        // Each direction may be -1 or any of 0..kDirections-1.
        const auto value = InRange(chain.next(), -1, engine::kDirections - 1);
        if (!value) return Refused(ReadError::Direction);
        d = static_cast<std::int16_t>(*value);
    }
    if (chain.next() != kRowEnd) return Refused(ReadError::ChainEnd);

    if (!nextLine(line)) return missing();
    const auto caseDepart = InRange(view(*line), 0, engine::kNoWholeBoardSearch);
    if (!caseDepart) return Refused(ReadError::CaseDepart);
    game.caseDepart = static_cast<std::int16_t>(*caseDepart);

    if (!nextLine(line)) return missing();
    // INT64_MAX as the upper bound asks only for a canonical non-negative 64-bit integer;
    // 4294967297 then keeps 1 after the mask below.
    const auto nbSol = InRange(view(*line), 0, INT64_MAX);
    if (!nbSol) return Refused(ReadError::NbSol);
    // A count the solver could not have reached keeps only what its 32-bit counter would hold.
    game.nbSol = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*nbSol) & 0xFFFFFFFFU);

    if (!nextLine(line)) return missing();
    if (view(*line) != kFileEnd) return Refused(ReadError::EndMarker);

    // This runs only after all fifteen lines have passed, so any value still out of place for the
    // active board is caught here.
    if (!engine::Engine::IsConsistent(game)) return Refused(ReadError::Inconsistent);
    return {game, ReadError::None};
}

} // namespace savedgames
