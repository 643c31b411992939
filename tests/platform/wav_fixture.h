// Builds small WAV files in memory for the tests.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace wav_fixture {

inline QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray le16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray chunk(const QByteArray& id, const QByteArray& body) {
    QByteArray bytes = id + le32(static_cast<quint32>(body.size())) + body;
    if (body.size() % 2) bytes += '\0';
    return bytes;
}

// PCM "fmt " body: channels, sample rate, bits per sample.
inline QByteArray pcmFormat(quint16 channels, quint32 rate, quint16 bits) {
    const quint16 blockAlign = static_cast<quint16>(channels * bits / 8);
    return le16(1) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) + le16(bits);
}

inline QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

// A silent mono 16-bit 8 kHz sound of `ms` milliseconds.
inline QByteArray silence(int ms) {
    return riff(chunk("fmt ", pcmFormat(1, 8000, 16)) + chunk("data", QByteArray(ms * 16, '\0')));
}

} // namespace wav_fixture
