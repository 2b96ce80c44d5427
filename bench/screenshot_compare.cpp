// Compares two screenshots of the same moment from two builds, as a change
// that is meant to draw the same picture is held to: no channel of any pixel
// more than MAX_LEVELS apart (default 2), and at most MAX_SHARE of the pixels
// (default 0.001, for the edges of packed pictures) different at all.
//
//   screenshot_compare A.png B.png [MAX_LEVELS MAX_SHARE]
//
// Prints the largest difference and the share of pixels that differ; exits
// 0 when they are within bounds, 1 when not, 2 when a picture cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ImageIO.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: screenshot_compare A.png B.png [MAX_LEVELS MAX_SHARE]\n");
        return 2;
    }
    const int maxLevels = argc == 5 ? std::atoi(argv[3]) : 2;
    const double maxShare = argc == 5 ? std::atof(argv[4]) : 0.001;
    std::string error;
    const inlay::TexturePtr a = inlay::LoadPng(argv[1], error);
    const inlay::TexturePtr b = a ? inlay::LoadPng(argv[2], error) : nullptr;
    if (!a || !b) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (a->Width() != b->Width() || a->Height() != b->Height()) {
        std::printf("%s: sizes differ (%dx%d, %dx%d)\n", argv[2], a->Width(), a->Height(), b->Width(),
                    b->Height());
        return 1;
    }
    const auto& pa = a->Pixels();
    const auto& pb = b->Pixels();
    int largest = 0;
    size_t differing = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        const int d = std::max({std::abs(pa[i].r - pb[i].r), std::abs(pa[i].g - pb[i].g),
                                std::abs(pa[i].b - pb[i].b), std::abs(pa[i].a - pb[i].a)});
        largest = std::max(largest, d);
        differing += d > 0;
    }
    const double share = pa.empty() ? 0.0 : static_cast<double>(differing) / static_cast<double>(pa.size());
    const bool within = largest <= maxLevels && share <= maxShare;
    std::printf("%s: largest difference %d, %.4f %% of pixels differ%s\n", argv[2], largest, share * 100.0,
                within ? "" : "  OUT OF BOUNDS");
    return within ? 0 : 1;
}
