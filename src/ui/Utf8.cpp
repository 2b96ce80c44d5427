/*
 * Converts between UTF-8 bytes and code points. Decoding reads a lead byte, then the continuation
 * bytes it announces, and puts U+FFFD for a bad lead or a sequence cut short; each round consumes
 * at least one byte, so it ends on any input. Encoding picks the length from the code point's
 * size.
 */
#include "ui/Utf8.h"

namespace inlay {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        // As a signed char, bytes from 0x80 up would be negative and pass the ASCII test.
        const auto lead = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC, the euro sign.
        for (; j < s.size() && j <= i + static_cast<size_t>(extra); ++j) {
            const auto cont = static_cast<unsigned char>(s[j]);
            // The offending byte is not consumed: E2 41 gives U+FFFD and then A.
            if ((cont & 0xC0) != 0x80) break;
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (j != i + 1 + static_cast<size_t>(extra)) cp = kReplacement;
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += EncodeUtf8(c);
    return out;
}

}  // namespace inlay
