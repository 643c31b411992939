// The game's pictures, drawn from scratch at 1x, 2x and 3x.
#pragma once

#include <QImage>

#include <array>
#include <string_view>

namespace assets {

struct PictureRecipe {
    std::string_view name; // file name without "@2x.png" / ".png"
    QImage (*draw)(int scale);
};

extern const std::array<PictureRecipe, 4> kPictures;

// The background of the board: opaque everywhere, since drawing it must wipe the grid of an earlier mode.
QImage canvasFond(int scale);
// The application icon: a numbered path of moves on a small grid, on a rounded tile.
QImage iconApp(int scale);
// A neutral "C++ · Qt" badge, for a light and for a dark window background.
QImage toolkitBadgeLight(int scale);
QImage toolkitBadgeDark(int scale);

} // namespace assets
