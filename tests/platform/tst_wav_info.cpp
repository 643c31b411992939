// The length of a sound read from its WAV header bounds every wait for its end.
#include "platform/wav_info.h"
#include "wav_fixture.h"

#include <QBuffer>
#include <QTest>

using namespace wav_fixture;

// One data-driven slot feeds byte arrays built by wav_fixture to wavLengthMs through an in-memory
// buffer.
class TestWavInfo : public QObject {
    Q_OBJECT
private slots:
    void length_data();
    void length();
};

void TestWavInfo::length_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("expected"); // -1: unknown

    // One channel of 2-byte samples at 8000 Hz gives 16000 bytes a second, the divisor for every
    // row built on fmt.
    const QByteArray fmt = chunk("fmt ", pcmFormat(1, 8000, 16)); // 16000 bytes a second
    // 4000 data bytes / 16000 a second = 250 ms.
    QTest::addRow("plain PCM, 250 ms") << riff(fmt + chunk("data", QByteArray(4000, '\0'))) << qint64(250);
    // 2 channels × 2 bytes × 44100 Hz = 176400 bytes a second, so 176400 data bytes last exactly
    // 1000 ms.
    QTest::addRow("stereo 44.1 kHz, 1 s")
        << riff(chunk("fmt ", pcmFormat(2, 44100, 16)) + chunk("data", QByteArray(176400, '\0')))
        << qint64(1000);
    // The 3-byte LIST body is followed by a pad byte; the data is found, giving 1600 / 16000 = 100
    // ms, only if that byte is skipped.
    QTest::addRow("odd chunk before data is padded")
        << riff(fmt + chunk("LIST", QByteArray(3, 'x')) + chunk("data", QByteArray(1600, '\0')))
        << qint64(100);
    // The header claims 160000 data bytes but only 800 follow: 800 / 16000 = 50 ms.
    QTest::addRow("data size beyond the file is cut to the bytes present")
        << riff(fmt + "data" + le32(160000) + QByteArray(800, '\0')) << qint64(50);
    QTest::addRow("not RIFF") << QByteArray("RIFX") + QByteArray(40, '\0') << qint64(-1);
    QTest::addRow("not WAVE") << QByteArray("RIFF") + le32(4) + "AVI " << qint64(-1);
    QTest::addRow("empty") << QByteArray() << qint64(-1);
    // The data chunk comes before any byte rate is known, so the length is unknown.
    QTest::addRow("data before fmt") << riff(chunk("data", QByteArray(100, '\0')) + fmt) << qint64(-1);
    QTest::addRow("byte rate 0") << riff(chunk("fmt ", le16(1) + le16(1) + le32(8000) + le32(0) + le16(2) +
                                                           le16(16)) +
                                         chunk("data", QByteArray(100, '\0')))
                                 << qint64(-1);
    QTest::addRow("no data chunk") << riff(fmt) << qint64(-1);
    // The LIST size points far past the end of the buffer, so no data chunk can be reached.
    QTest::addRow("chunk size runs past the end") << riff(fmt + "LIST" + le32(0x7FFFFFF0)) << qint64(-1);
}

void TestWavInfo::length() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, expected);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const auto length = platform::wavLengthMs(buffer);
    // An empty optional maps to -1, the column's mark for unknown.
    QCOMPARE(length.has_value() ? qint64(*length) : qint64(-1), expected);
}

QTEST_GUILESS_MAIN(TestWavInfo)
#include "tst_wav_info.moc"
