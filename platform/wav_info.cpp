/*
 * Works out a WAV stream's playing time. It checks the 12-byte RIFF/WAVE header, then walks the
 * chunks, keeping the byte rate from "fmt " until it reaches "data".
 */
#include "platform/wav_info.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace platform {

namespace {

std::optional<quint32> readLittle32(const QByteArray& bytes, int at) {
    // Rejects a negative offset and any read that would run past the buffer's end.
    if (at < 0 || bytes.size() < at + 4) return std::nullopt;
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

std::optional<std::int64_t> wavLengthMs(QIODevice& device) {
    const QByteArray riff = device.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;

    std::optional<quint32> byteRate;
    for (;;) {
        const QByteArray header = device.read(8);
        if (header.size() != 8) return std::nullopt;
        const QByteArray id = header.left(4);
        // The header is exactly 8 bytes here, so the size at offset 4 is always present.
        const qint64 size = *readLittle32(header, 4);
        const qint64 start = device.pos();
        if (id == "fmt ") {
            // The byte rate lies at offset 8 of the fmt chunk; a chunk shorter than 12 bytes
            // leaves it unset, and the data chunk then gives nullopt.
            byteRate = readLittle32(device.read(std::min<qint64>(size, 16)), 8);
        } else if (id == "data") {
            // A data chunk before any usable fmt chunk gives nullopt.
            if (!byteRate || *byteRate == 0) return std::nullopt;
            const qint64 present = std::max<qint64>(0, device.size() - start);
            // For example, 88200 data bytes at 44100 bytes per second give 2000 ms; a file cut
            // short counts only the bytes after the chunk header.
            return std::min(size, present) * 1000 / *byteRate;
        }
        // Chunks are padded to an even number of bytes.
        if (!device.seek(start + size + (size & 1))) return std::nullopt;
    }
}

std::optional<std::int64_t> wavFileLengthMs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return wavLengthMs(file);
}

} // namespace platform
