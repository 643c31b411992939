// Reads a WAV file's length from its header, so a wait for a sound can be bounded by it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QIODevice;

namespace platform {

// The length in milliseconds of the sound data of a RIFF/WAVE stream, from its "fmt " byte rate
// and its "data" chunk size (cut to the bytes actually present); nullopt when the header is
// missing, damaged or gives a byte rate of 0.
std::optional<std::int64_t> wavLengthMs(QIODevice& device);
std::optional<std::int64_t> wavFileLengthMs(const QString& path);

} // namespace platform
