// How many areas a new tile gets.
#pragma once

namespace inlay {

class TileTemplate {
  public:
    // A count below 1 logs "Number of random areas is less than 1." and 1 is used.
    explicit TileTemplate(int _nRandomAreas);

    int GetRandomAreas() const { return nRandomAreas; }

  private:
    int nRandomAreas = 1;
};

}  // namespace inlay
