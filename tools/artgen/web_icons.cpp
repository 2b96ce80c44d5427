// artgen_web_icons OUT_DIR: the phone page's icons, all from the program's icon:
// icon-192.png and icon-512.png, icon-maskable-512.png (the icon within the
// central circle that every launcher's mask keeps, on a square of the page's
// colour that fills whatever shape the launcher cuts) and favicon-32.png.
#include <cstdio>
#include <string>
#include <vector>

#include "artgen/encode.h"
#include "artgen/icon.h"
#include "artgen/image.h"

namespace {

artgen::Image Scaled(const artgen::Image& large, int size, double inset, bool background) {
    artgen::Canvas c(size, size);
    if (background) c.Fill(artgen::Rgb8(35, 73, 109));  // the page's colour, #23496d
    c.DrawScaled(large, size * inset, size * inset, size * (1 - 2 * inset), size * (1 - 2 * inset));
    return c.ToImage();
}

bool Write(const std::string& path, const artgen::Image& image) {
    const std::vector<std::uint8_t> png = artgen::EncodePng(image);
    FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f) std::fclose(f);
    if (!ok) std::fprintf(stderr, "artgen_web_icons: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen_web_icons OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const artgen::Image large = artgen::DrawIcons().back().image;
    // The safe zone of a maskable icon is the circle of 80% of its width: the
    // icon's square, 0.86 of its own width, fits inside it at 0.62 of the square.
    constexpr double kMaskableInset = 0.19;
    bool ok = Write(dir + "/icon-512.png", large);
    ok = Write(dir + "/icon-192.png", Scaled(large, 192, 0, false)) && ok;
    ok = Write(dir + "/icon-maskable-512.png", Scaled(large, 512, kMaskableInset, true)) && ok;
    ok = Write(dir + "/favicon-32.png", Scaled(large, 32, 0, false)) && ok;
    return ok ? 0 : 1;
}
