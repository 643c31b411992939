// The board pictures by their pixels: the background grid, each kind of cell mark with the user's
// opacity, the restored background, numbers centred by their width, at scale factors 1 and 2. And
// every drawing done on its calling thread, never waiting for a thread of Qt's own pool.
#include "main_window/board_painter.h"

#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <thread>

// Every task Qt's raster engine shares out to a thread pool passes here (Qt 6.4 calls this overload
// from QtGui; a Qt that does not call it is caught by the test's own large fill, which must count).
// Defined in this program, it stands in for the library's: the task is counted and run at once on the
// calling thread, so nothing waits for a thread.
namespace {
std::atomic<int> poolTasks{0};
} // namespace

void QThreadPool::start(std::function<void()> functionToRun, int /*priority*/) {
    ++poolTasks;
    functionToRun();
}

namespace {

const QRgb kBackground = qRgb(0xEE, 0xDD, 0xCC);

// A plain asset, so every background pixel is known.
BoardPainter painterAt(int scale) {
    QImage asset(331 * scale, 331 * scale, QImage::Format_RGB32);
    asset.fill(kBackground);
    return BoardPainter(scale, asset);
}

QRgb rgb(const QImage& picture, int x, int y) {
    return picture.pixel(x, y) | 0xFF000000u;
}

// The box of the pixels of a cell's interior that differ from `around`.
QRect inkBox(const QImage& picture, QRect interior, QRgb around) {
    QRect box;
    for (int y = interior.top(); y <= interior.bottom(); ++y)
        for (int x = interior.left(); x <= interior.right(); ++x)
            if (rgb(picture, x, y) != around) box |= QRect(x, y, 1, 1);
    return box;
}

int blend(int over, int under, int alpha) {
    return (over * alpha + under * (255 - alpha)) / 255;
}

} // namespace

class TestBoardPainter : public QObject {
    Q_OBJECT
private slots:
    void pictureSizeAndResolution_data();
    void pictureSizeAndResolution();
    void gridLines_data();
    void gridLines();
    void cellSide_data();
    void cellSide();
    void marks_data();
    void marks();
    void hintMarkGoesAwayWithTheNoFillMarker();
    void numbersAreCentred_data();
    void numbersAreCentred();
    void drawingNeedsNoPoolThread_data();
    void drawingNeedsNoPoolThread();
    void boardMarksEachCellInItsOwnColour_data();
    void boardMarksEachCellInItsOwnColour();
};

void TestBoardPainter::pictureSizeAndResolution_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("assetSide"); // the asset's pixels across
    QTest::addRow("scale 1") << 1 << 331 << 331;
    QTest::addRow("scale 2") << 2 << 662 << 662;
    QTest::addRow("asset of scale 1 at scale 2") << 2 << 662 << 331;
    QTest::addRow("asset of scale 2 at scale 1") << 1 << 331 << 662;
}

// The asset fills the whole picture, resized to it when its pixels are not the picture's: an asset of
// 4 x 4 coloured blocks shows each block at its place, the corners included.
void TestBoardPainter::pictureSizeAndResolution() {
    QFETCH(int, scale);
    QFETCH(int, side);
    QFETCH(int, assetSide);
    const auto block = [](int row, int col) { return qRgb(40 + 60 * row, 40 + 60 * col, 0x80); };
    QImage asset(assetSide, assetSide, QImage::Format_RGB32);
    for (int y = 0; y < assetSide; ++y)
        for (int x = 0; x < assetSide; ++x) asset.setPixel(x, y, block(4 * y / assetSide, 4 * x / assetSide));
    const QImage picture = BoardPainter(scale, asset).makePicture();
    QCOMPARE(picture.size(), QSize(side, side));
    QCOMPARE(picture.depth(), 32);
    QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 72 * scale);
    QStringList wrong;
    const auto expect = [&](int x, int y, int row, int col) {
        if (rgb(picture, x, y) != block(row, col))
            wrong << QString::asprintf("(%d, %d) is %06x, not block %d, %d", x, y,
                                       rgb(picture, x, y) & 0xFFFFFFu, row, col);
    };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            expect((2 * col + 1) * side / 8, (2 * row + 1) * side / 8, row, col);
    expect(0, side - 1, 3, 0);
    expect(side - 1, 0, 0, 3);
    expect(side - 1, side - 1, 3, 3);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestBoardPainter::gridLines_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("maxLC");
    QTest::addColumn<int>("step");
    QTest::addRow("10x10 at scale 1") << 1 << 9 << 33;
    QTest::addRow("6x6 at scale 1") << 1 << 5 << 55;
    QTest::addRow("10x10 at scale 2") << 2 << 9 << 33;
}

void TestBoardPainter::gridLines() {
    QFETCH(int, scale);
    QFETCH(int, maxLC);
    QFETCH(int, step);
    const BoardPainter painter = painterAt(scale);
    QImage fond = painter.makePicture();
    painter.drawFond(fond, maxLC);
    const QRgb grid = qRgb(0xB3, 0xB3, 0xB3);
    for (int j = 0; j <= maxLC + 1; ++j) {
        const int line = j * step * scale;
        for (int k = 0; k < scale; ++k) {
            QCOMPARE(rgb(fond, line + k, 17 * scale), grid);
            QCOMPARE(rgb(fond, 17 * scale, line + k), grid);
        }
    }
    // Inside a cell, and the canvas's last pixel line belongs to the closing line.
    QCOMPARE(rgb(fond, (step + 1) * scale, (step + 1) * scale), kBackground);
    QCOMPARE(rgb(fond, (step * (maxLC + 1) - 1) * scale, (step + 5) * scale), kBackground);
    QCOMPARE(rgb(fond, 330 * scale, 330 * scale), grid);
}

void TestBoardPainter::cellSide_data() {
    QTest::addColumn<int>("canvas");
    QTest::addColumn<int>("maxLC");
    QTest::addColumn<int>("side");
    QTest::addRow("10x10") << 331 << 9 << 33;
    QTest::addRow("6x6") << 331 << 5 << 55;
    QTest::addRow("no canvas") << 0 << 5 << 0;
}

// The side of a cell in logical pixels: the canvas shared out among the rows, less the closing line.
void TestBoardPainter::cellSide() {
    QFETCH(int, canvas);
    QFETCH(int, maxLC);
    QFETCH(int, side);
    QCOMPARE(BoardPainter::LHcase(canvas, canvas, maxLC), side);
}

void TestBoardPainter::marks_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<uint>("fill");
    QTest::addColumn<int>("transp");
    QTest::addColumn<int>("alpha");
    QTest::addRow("head, opaque whatever the opacity") << 1 << 0x0080FFu << 200 << 255;
    QTest::addRow("filled cell") << 1 << 0x00407Eu << 0 << 255;
    QTest::addRow("blue hint fully opaque") << 1 << 0x0000FFu << 0 << 255;
    QTest::addRow("amber hint at the default opacity") << 1 << 0xFF8000u << 195 << 60;
    QTest::addRow("green hint half seen") << 1 << 0x5FB806u << 128 << 127;
    QTest::addRow("hint invisible") << 1 << 0x0000FFu << 255 << 0;
    QTest::addRow("no fill") << 1 << 0xFFE6C8u << 0 << 0;
    QTest::addRow("green hint at scale 2") << 2 << 0x5FB806u << 195 << 60;
}

void TestBoardPainter::marks() {
    QFETCH(int, scale);
    QFETCH(uint, fill);
    QFETCH(int, transp);
    QFETCH(int, alpha);
    const BoardPainter painter = painterAt(scale);
    QImage picture = painter.makePicture();
    painter.drawFond(picture, 9);
    const QImage before = picture.copy();
    QPainter g;
    painter.beginLogical(g, picture);
    painter.DessCell(g, 2, 3, QString(), fill, 0xFFFFFF, 33, transp);
    g.end();

    const QColor colour(fill);
    const QRgb expected =
        qRgb(blend(colour.red(), qRed(kBackground), alpha), blend(colour.green(), qGreen(kBackground), alpha),
             blend(colour.blue(), qBlue(kBackground), alpha));
    const int x = 3 * 33;
    const int y = 2 * 33;
    const QRgb centre = rgb(picture, (x + 16) * scale, (y + 16) * scale);
    QVERIFY2(std::abs(qRed(centre) - qRed(expected)) <= 1 &&
                 std::abs(qGreen(centre) - qGreen(expected)) <= 1 &&
                 std::abs(qBlue(centre) - qBlue(expected)) <= 1,
             qPrintable(QStringLiteral("centre %1, expected %2").arg(centre, 0, 16).arg(expected, 0, 16)));
    // One background pixel on every side of the interior, and the grid lines untouched.
    for (int k = 0; k < scale; ++k) {
        QCOMPARE(rgb(picture, (x + 1) * scale + k, (y + 16) * scale), kBackground);
        QCOMPARE(rgb(picture, (x + 32) * scale + k, (y + 16) * scale), kBackground);
        QCOMPARE(rgb(picture, (x + 16) * scale, (y + 1) * scale + k), kBackground);
        QCOMPARE(rgb(picture, (x + 16) * scale, (y + 32) * scale + k), kBackground);
    }
    for (int p = 0; p < 34 * scale; ++p) {
        QCOMPARE(rgb(picture, x * scale + p, y * scale), rgb(before, x * scale + p, y * scale));
        QCOMPARE(rgb(picture, (x + 33) * scale, y * scale + p), rgb(before, (x + 33) * scale, y * scale + p));
    }
}

void TestBoardPainter::hintMarkGoesAwayWithTheNoFillMarker() {
    const BoardPainter painter = painterAt(1);
    QImage picture = painter.makePicture();
    painter.drawFond(picture, 5);
    const QImage before = picture.copy();
    QPainter g;
    painter.beginLogical(g, picture);
    painter.DessCell(g, 1, 1, QStringLiteral("7"), 0x0000FF, 0xFFFFFF, 55, 0);
    painter.DessCell(g, 1, 1, QString(), 0xFFE6C8, 0xFFFFFF, 55, 0);
    g.end();
    QCOMPARE(picture, before);

    // An asset whose pixels are not the picture's (the plain file at scale factor 2): a cell is
    // restored from its own place in the asset.
    QImage asset(331, 331, QImage::Format_RGB32);
    for (int y = 0; y < asset.height(); ++y)
        for (int x = 0; x < asset.width(); ++x) asset.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    const BoardPainter doubled(2, asset);
    QImage big = doubled.makePicture();
    doubled.drawFond(big, 5);
    const QImage bigBefore = big.copy();
    doubled.beginLogical(g, big);
    doubled.DessCell(g, 1, 1, QString(), 0xFFE6C8, 0xFFFFFF, 55, 0);
    g.end();
    QCOMPARE(big, bigBefore);
}

void TestBoardPainter::numbersAreCentred_data() {
    QTest::addColumn<int>("lhCase");
    QTest::addColumn<QString>("text");
    for (int side : {33, 55})
        for (const char* text : {"7", "36", "100"}) QTest::addRow("%s in %d", text, side) << side << text;
}

void TestBoardPainter::numbersAreCentred() {
    QFETCH(int, lhCase);
    QFETCH(QString, text);
    const BoardPainter painter = painterAt(1);
    QImage picture = painter.makePicture();
    painter.drawFond(picture, lhCase == 33 ? 9 : 5);
    QPainter g;
    painter.beginLogical(g, picture);
    painter.DessCell(g, 1, 1, text, 0x00407E, 0xFFFFFF, lhCase, 0);
    QCOMPARE(g.font().pixelSize(), lhCase == 33 ? 13 : 22);
    QVERIFY(g.font().bold());
    g.end();
    const QRect interior(lhCase + 4, lhCase + 4, lhCase - 7, lhCase - 7);
    const QRect ink = inkBox(picture, interior, qRgb(0x00, 0x40, 0x7E));
    QVERIFY(!ink.isEmpty());
    const double cellCentre = lhCase + lhCase / 2.0;
    QVERIFY2(std::abs((ink.left() + ink.right() + 1) / 2.0 - cellCentre) <= 1.5, qPrintable(text));
    QVERIFY2(std::abs((ink.top() + ink.bottom() + 1) / 2.0 - cellCentre) <= 2.5, qPrintable(text));
}

void TestBoardPainter::drawingNeedsNoPoolThread_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("assetSide"); // the asset's pixels across
    QTest::addColumn<int>("maxLC");
    for (int scale : {1, 2})
        for (int maxLC : {5, 9})
            QTest::addRow("scale %d, %dx%d board", scale, maxLC + 1, maxLC + 1)
                << scale << 331 * scale << maxLC;
    QTest::addRow("asset of scale 1 at scale 2, 6x6 board") << 2 << 331 << 5;
}

// A whole board with every kind of mark, drawn on a thread of its own as the workers draw it, at the
// default opacity of the hints: Qt is handed no part of it to run on another thread. A thread the
// system refuses to that pool would otherwise leave the drawing waiting for ever.
void TestBoardPainter::drawingNeedsNoPoolThread() {
    QFETCH(int, scale);
    QFETCH(int, assetSide);
    QFETCH(int, maxLC);
    const engine::Colour fills[] = {engine::kHeadFree,     engine::kFilledCell,  engine::kHintPossible,
                                    engine::kHintBlocking, engine::kHintWinning, engine::kNoFill};
    engine::BoardLook look;
    look.size = maxLC + 1;
    for (int i = 0; i < look.size; ++i)
        for (int j = 0; j < look.size; ++j) {
            engine::CellLook& cell = look.at(i, j);
            cell.fill = fills[static_cast<std::size_t>(i * look.size + j) % std::size(fills)];
            cell.text = std::to_string(i * look.size + j + 1);
        }
    QImage asset(assetSide, assetSide, QImage::Format_RGB32);
    asset.fill(kBackground);
    const int lhCase = BoardPainter::LHcase(331, 331, maxLC);

    int controlTasks = 0;
    poolTasks = 0;
    std::thread worker([&] {
        // The count's own check: a translucent fill as large as the canvas is one Qt shares out. Were
        // nothing counted, the definition above would not be the one Qt calls, and a count of none
        // below would prove nothing.
        QImage large(331 * scale, 331 * scale, QImage::Format_ARGB32_Premultiplied);
        large.fill(kBackground);
        QPainter(&large).fillRect(large.rect(), QColor(0, 0, 255, 128));
        controlTasks = poolTasks.exchange(0);

        const BoardPainter painter(scale, asset);
        QImage fond = painter.makePicture();
        painter.drawFond(fond, maxLC);
        QImage board = painter.makePicture();
        painter.drawBoard(board, fond, look, lhCase, 195);
    });
    worker.join();
    QVERIFY2(controlTasks > 0,
             "a large translucent fill was handed to no thread pool: the count sees nothing");
    QVERIFY2(poolTasks == 0,
             qPrintable(QStringLiteral("%1 parts handed to a thread pool").arg(poolTasks.load())));
}

void TestBoardPainter::boardMarksEachCellInItsOwnColour_data() {
    QTest::addColumn<int>("scale");
    QTest::addRow("scale 1") << 1;
    QTest::addRow("scale 2") << 2;
}

// A whole board, where a drawing lays the same few marks on many cells: every cell shows its own
// mark, at its own opacity, wherever the same kind of mark was laid before.
void TestBoardPainter::boardMarksEachCellInItsOwnColour() {
    QFETCH(int, scale);
    const engine::Colour fills[] = {engine::kHintPossible, engine::kFilledCell,   engine::kHintBlocking,
                                    engine::kHeadFree,     engine::kHintWinning,  engine::kNoFill,
                                    engine::kHeadBlocked,  engine::kHeadComplete, engine::kHintPossible};
    const int transp = 195;
    engine::BoardLook look;
    look.size = 6;
    for (int n = 0; n < 36; ++n)
        look.at(n / 6, n % 6).fill = fills[static_cast<std::size_t>(n) % std::size(fills)];
    const BoardPainter painter = painterAt(scale);
    QImage fond = painter.makePicture();
    painter.drawFond(fond, 5);
    QImage board = painter.makePicture();
    painter.drawBoard(board, fond, look, 55, transp);

    for (int n = 0; n < 36; ++n) {
        const engine::Colour fill = look.at(n / 6, n % 6).fill;
        const bool hint =
            fill == engine::kHintPossible || fill == engine::kHintBlocking || fill == engine::kHintWinning;
        const int alpha = fill == engine::kNoFill ? 0 : hint ? 255 - transp : 255;
        const QColor colour(fill);
        const QRgb expected = qRgb(blend(colour.red(), qRed(kBackground), alpha),
                                   blend(colour.green(), qGreen(kBackground), alpha),
                                   blend(colour.blue(), qBlue(kBackground), alpha));
        const QRgb centre = rgb(board, ((n % 6) * 55 + 27) * scale, ((n / 6) * 55 + 27) * scale);
        QVERIFY2(std::abs(qRed(centre) - qRed(expected)) <= 1 &&
                     std::abs(qGreen(centre) - qGreen(expected)) <= 1 &&
                     std::abs(qBlue(centre) - qBlue(expected)) <= 1,
                 qPrintable(QStringLiteral("cell %1: centre %2, expected %3")
                                .arg(n)
                                .arg(centre, 0, 16)
                                .arg(expected, 0, 16)));
    }
}

QTEST_MAIN(TestBoardPainter)
#include "tst_board_painter.moc"
