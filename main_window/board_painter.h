// Drawing of the board into off-screen pictures: the background with its grid, one cell at a time
// (DessCell) and a whole board from the engine's looks. QImage and QPainter only, so the workers use
// it as well as the interface thread.
//
// Every drawing here stays on its calling thread. Qt 6's raster engine shares some large operations
// out to a thread pool of its own and waits for them: a translucent fill or a scaled picture of more
// than about a hundred spans (Qt 6.4), QImage::scaled, some format conversions. A thread that pool
// cannot start (a process limit reached) would leave the drawing, and then the game, waiting for
// ever; so the pictures are copied one to one in the picture's pixels, and the marks are filled opaque
// and laid on with their opacity, which Qt does in place.
#pragma once

#include "engine/board_types.h"

#include <QImage>
#include <QString>

class QPainter;

class BoardPainter {
public:
    static constexpr int kCanvasSide = 331; // logical pixels

    // LHcase: the side of a cell, in logical pixels, of a board of maxLC + 1 rows on a canvas of this size.
    static int LHcase(int canvasWidth, int canvasHeight, int maxLC);

    BoardPainter() = default;
    // `scale` is EcrFdpi (1 or 2); `fondAsset` the "CanvasFond" picture at that scale. A missing asset
    // (null image) is replaced by a plain background, so drawing never fails.
    BoardPainter(int scale, QImage fondAsset);

    int scale() const { return scale_; }
    // A 32-bit picture of the canvas at the scale, 72 × scale dots per inch, filled with the asset.
    QImage makePicture() const;
    // A painter on `picture` that draws in logical pixels.
    void beginLogical(QPainter& g, QImage& picture) const;

    // The background picture of a mode: the asset and grid lines at every multiple of the cell side.
    void drawFond(QImage& fond, int maxLC) const;

    // One cell: the asset restored inside its grid lines, the mark for `fill` (translucent for the
    // three hint colours at opacity (255 - transp) / 255, nothing for the no-fill marker, opaque
    // otherwise), then `text` centred in `textColour`. `g` draws in logical pixels: its transform is
    // the scale and nothing else, as beginLogical leaves it, for the asset and the mark are laid on
    // in the picture's own pixels, without it (an assertion, checked in the builds that keep them:
    // TESSARUNE_ASSERTS, the sanitizer builds of test.sh).
    void DessCell(QPainter& g, int row, int col, const QString& text, engine::Colour fill,
                  engine::Colour textColour, int lhCase, int transp) const;

    // The whole board: `fond` copied into `target`, then every cell of `look`. Each kind of mark is
    // made once for the whole board, not once per cell.
    void drawBoard(QImage& target, const QImage& fond, const engine::BoardLook& look, int lhCase,
                   int transp) const;

private:
    // The marks' opaque pictures that one drawing has made.
    class MarkPictures;
    void drawCell(QPainter& g, int row, int col, const QString& text, engine::Colour fill,
                  engine::Colour textColour, int lhCase, int transp, MarkPictures& marks) const;

    int scale_ = 1;
    QImage asset_;
};
