// A line plot of win rates per level: one line per pace, a legend, axes with
// labels in a small built-in pixel font, written as a PNG.
#pragma once

#include <string>
#include <vector>

namespace difficulty {

struct Series {
    std::string label;          // capitals, digits and . % - : / ( ) only
    std::vector<float> values;  // per level, 0 .. 100
};

// Level numbers start at `firstLevel`; false when the file cannot be written.
bool WritePlot(const std::string& path, int firstLevel, const std::vector<Series>& series);

}  // namespace difficulty
