/*
 * Stores an area count of at least 1: passing 0 or -3 logs an error and stores 1.
 */
#include "tiles/TileTemplate.h"

#include "platform/Log.h"

namespace inlay {

TileTemplate::TileTemplate(int _nRandomAreas) : nRandomAreas(_nRandomAreas) {
    if (nRandomAreas < 1) {
        Log::Error("Number of random areas is less than 1.");
        nRandomAreas = 1;
    }
}

}  // namespace inlay
