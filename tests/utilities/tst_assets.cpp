// The generated pictures and sounds that the game loads: sizes it lays out by, sound lengths it waits for.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

QString resourcesPath() {
    return QStringLiteral(TESSARUNE_RESOURCES_DIR);
}

int luminance(QRgb pixel) {
    return qGray(pixel);
}

struct WavInfo {
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    QByteArray data;

    double seconds() const { return static_cast<double>(data.size()) / byteRate; }
    qint16 sample(qsizetype i) const { return qFromLittleEndian<qint16>(data.constData() + 2 * i); }
    qsizetype sampleCount() const { return data.size() / 2; }
};

// Reads a RIFF/WAVE file chunk by chunk, as a player does; nullopt when any length or tag is wrong.
std::optional<WavInfo> parseWav(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return std::nullopt;
    if (qFromLittleEndian<quint32>(bytes.constData() + 4) != static_cast<quint32>(bytes.size() - 8)) {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray tag = bytes.mid(at, 4);
        const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        if (length > static_cast<quint64>(bytes.size() - body)) return std::nullopt;
        if (tag == "fmt ") {
            if (length < 16) return std::nullopt;
            const char* f = bytes.constData() + body;
            info.format = qFromLittleEndian<quint16>(f);
            info.channels = qFromLittleEndian<quint16>(f + 2);
            info.sampleRate = qFromLittleEndian<quint32>(f + 4);
            info.byteRate = qFromLittleEndian<quint32>(f + 8);
            info.blockAlign = qFromLittleEndian<quint16>(f + 12);
            info.bitsPerSample = qFromLittleEndian<quint16>(f + 14);
            haveFormat = true;
        } else if (tag == "data") {
            info.data = bytes.mid(body, length);
            haveData = true;
        }
        at = body + length + (length & 1); // chunks are padded to an even length
    }
    if (!haveFormat || !haveData || at != bytes.size()) return std::nullopt;
    return info;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void boardBackgroundIsOpaqueAndLighterThanTheGrid();
    void iconAndBadgesSitOnAnyBackground();
    void sounds_data();
    void sounds();
};

void TestAssets::picturesHaveTheirSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size1x");
    const QList<std::pair<const char*, QSize>> pictures{{"CanvasFond", {331, 331}},
                                                        {"IconApp_128", {128, 128}},
                                                        {"Kavo_Logo_Lm", {148, 22}},
                                                        {"Kavo_Logo_Dm", {148, 22}}};
    for (const auto& [name, size] : pictures) QTest::newRow(name) << QString::fromLatin1(name) << size;
}

// Each picture exists at 1x, 2x and 3x, at exact multiples of its size, and the larger ones show the same
// picture as the 1x one.
void TestAssets::picturesHaveTheirSizes() {
    QFETCH(QString, name);
    QFETCH(QSize, size1x);
    const QDir folder(resourcesPath());
    QImage base;
    for (int scale = 1; scale <= 3; ++scale) {
        const QString file = folder.filePath(
            name + (scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString()) + QStringLiteral(".png"));
        QImageReader reader(file);
        QVERIFY2(reader.canRead(), qPrintable(file));
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), size1x * scale);
        const QImage image = reader.read()
                                 .convertToFormat(QImage::Format_ARGB32)
                                 .scaled(size1x, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(!image.isNull(), qPrintable(file));
        if (scale == 1) {
            base = image;
            continue;
        }
        double difference = 0;
        for (int y = 0; y < size1x.height(); ++y) {
            for (int x = 0; x < size1x.width(); ++x) {
                const QRgb a = base.pixel(x, y);
                const QRgb b = image.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        }
        const double perChannel = difference / (4.0 * size1x.width() * size1x.height());
        QVERIFY2(perChannel < 8.0,
                 qPrintable(QStringLiteral("%1 at %2x differs by %3").arg(name).arg(scale).arg(perChannel)));
    }
}

// Drawing the background must wipe whatever an earlier mode drew, and the grey grid (&hB3B3B3) and the
// dark-blue cells must stand out on it.
void TestAssets::boardBackgroundIsOpaqueAndLighterThanTheGrid() {
    for (const char* file : {"CanvasFond.png", "CanvasFond@2x.png", "CanvasFond@3x.png"}) {
        const QImage image = QImage(QDir(resourcesPath()).filePath(QString::fromLatin1(file)))
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), file);
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                QVERIFY2(qAlpha(line[x]) == 255, file);
                darkest = std::min(darkest, luminance(line[x]));
            }
        }
        QVERIFY2(darkest >= luminance(qRgb(0xB3, 0xB3, 0xB3)) + 40, qPrintable(QString::number(darkest)));
    }
}

// The icon and the badges have transparent corners, and the light badge is the light one.
void TestAssets::iconAndBadgesSitOnAnyBackground() {
    const QDir folder(resourcesPath());
    const QImage icon =
        QImage(folder.filePath(QStringLiteral("IconApp_128.png"))).convertToFormat(QImage::Format_ARGB32);
    const QImage light =
        QImage(folder.filePath(QStringLiteral("Kavo_Logo_Lm.png"))).convertToFormat(QImage::Format_ARGB32);
    const QImage dark =
        QImage(folder.filePath(QStringLiteral("Kavo_Logo_Dm.png"))).convertToFormat(QImage::Format_ARGB32);
    for (const QImage& image : {icon, light, dark}) {
        QVERIFY(!image.isNull());
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        }
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    }
    // Just inside the pill's left end, past the outline: the badge's own fill.
    const QPoint fill(12, 11);
    QVERIFY(luminance(light.pixel(fill)) > 200);
    QVERIFY(luminance(dark.pixel(fill)) < 80);
}

void TestAssets::sounds_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("maxSeconds");
    // The solver waits for the chime after each solution; the card tap plays at every number placed.
    QTest::newRow("Carillon") << u"Carillon"_qs << 0.8;
    QTest::newRow("SonCarte2") << u"SonCarte2"_qs << 0.05;
    // The others are waited for (new game, game loaded) or heard at every click: short as well.
    QTest::newRow("Beep3") << u"Beep3"_qs << 1.0;
    QTest::newRow("Bop") << u"Bop"_qs << 1.0;
    QTest::newRow("Bris_de_verre") << u"Bris_de_verre"_qs << 1.0;
    QTest::newRow("Diapo") << u"Diapo"_qs << 1.0;
    QTest::newRow("Zoum") << u"Zoum"_qs << 1.0;
}

void TestAssets::sounds() {
    QFETCH(QString, name);
    QFETCH(double, maxSeconds);
    QFile file(QDir(resourcesPath()).filePath(name + QStringLiteral(".wav")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const std::optional<WavInfo> wav = parseWav(file.readAll());
    QVERIFY2(wav, "not a well-formed RIFF/WAVE file");

    QCOMPARE(wav->format, quint16{1}); // integer PCM
    QCOMPARE(wav->channels, quint16{1});
    QCOMPARE(wav->bitsPerSample, quint16{16});
    QCOMPARE(wav->sampleRate, quint32{44100});
    QCOMPARE(wav->blockAlign, quint16{2});
    QCOMPARE(wav->byteRate, wav->sampleRate * 2);
    QCOMPARE(wav->data.size() % 2, 0);
    QVERIFY2(wav->seconds() > 0.02 && wav->seconds() <= maxSeconds,
             qPrintable(QString::number(wav->seconds())));

    // Audible, never clipped, and starting and ending at silence so that it does not click.
    int peak = 0;
    for (qsizetype i = 0; i < wav->sampleCount(); ++i) peak = std::max(peak, std::abs(int{wav->sample(i)}));
    QVERIFY2(peak >= 8000 && peak < 32767, qPrintable(QString::number(peak)));
    QVERIFY(std::abs(int{wav->sample(0)}) <= 330);
    QVERIFY(std::abs(int{wav->sample(wav->sampleCount() - 1)}) <= 330);
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
