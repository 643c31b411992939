// Writes 16-bit PCM mono WAV files.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace assets {

// The whole file as bytes: a 44-byte RIFF header, then the samples in little-endian order.
QByteArray wavBytes(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes through QSaveFile, so an interrupted build never leaves half a file; false on any failure.
bool writeWav(const QString& path, const std::vector<std::int16_t>& samples, int sampleRate);

} // namespace assets
