// The background pictures, by the screen or level that shows them.
#pragma once

namespace inlay {

enum class BackImageType : int {
    Teal = 0,
    Milky = 1,
    Wood = 2,
    Purple = 3,
    Triple = 4,
    Title = 5,
    WinterCampMap = 6,
};

}  // namespace inlay
