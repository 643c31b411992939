// 16-bit PCM mono WAV writer.
#include "assets/wav_file.h"

#include <QSaveFile>
#include <QtEndian>

namespace assets {
namespace {

void appendLe32(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    // The byte order is fixed to little-endian, as RIFF requires, whatever the host's order.
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLe16(QByteArray& out, std::uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QByteArray wavBytes(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBitsPerSample = 16;
    // One channel of 16-bit samples is 2 bytes per frame.
    constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    // For example, 1764 samples give 3528 data bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    QByteArray out;
    out.reserve(static_cast<qsizetype>(44 + dataBytes));
    out.append("RIFF", 4);
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data header, plus the data, giving 36 + dataBytes.
    appendLe32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    // A plain PCM fmt chunk body is 16 bytes.
    appendLe32(out, 16);
    appendLe16(out, 1); // PCM
    appendLe16(out, kChannels);
    appendLe32(out, static_cast<std::uint32_t>(sampleRate));
    // Byte rate: 44100 · 2 = 88200 bytes per second.
    appendLe32(out, static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
    appendLe16(out, kBlockAlign);
    appendLe16(out, kBitsPerSample);
    out.append("data", 4);
    appendLe32(out, dataBytes);
    // The unsigned cast keeps the two's-complement bit pattern, so -1 is written as 0xFFFF.
    for (std::int16_t sample : samples) appendLe16(out, static_cast<std::uint16_t>(sample));
    return out;
}

bool writeWav(const QString& path, const std::vector<std::int16_t>& samples, int sampleRate) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = wavBytes(samples, sampleRate);
    // Returning before commit leaves the target file untouched.
    if (file.write(bytes) != bytes.size()) return false;
    return file.commit();
}

} // namespace assets
