/*
 * Each call moves one of two separate counters, picked by the hole flag; the decrement comes
 * before the test, so a step from 0 to -1 logs.
 */
#include "tiles/HolesPartsStats.h"

#include "platform/Log.h"

namespace inlay {

void HolesPartsStats::incHolesParts(bool isHole) {
    if (isHole) {
        ++nHoles;
    } else {
        ++nParts;
    }
}

void HolesPartsStats::decHolesParts(bool isHole) {
    if (isHole) {
        if (--nHoles < 0) Log::Error("Number of holes in stats less than zero.");
    } else {
        if (--nParts < 0) Log::Error("Number of parts in stats less than zero.");
    }
}

}  // namespace inlay
