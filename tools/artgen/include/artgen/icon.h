// The program's icon, for desktop menus (and later the web page): a gold gem dropping into
// its place on a tile, in the colours of the game's boards.
#pragma once

#include <vector>

#include "artgen/image.h"

namespace artgen {

// The sizes a desktop's icon theme usually asks for, in pixels (square).
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

struct Icon {
    int size;
    Image image;
};

// The icon at every size of kIconSizes, each a downscale of one large drawing.
std::vector<Icon> DrawIcons();

}  // namespace artgen
