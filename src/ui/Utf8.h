// UTF-8 and code points, as the game's texts are stored and drawn.
#pragma once

#include <string>

namespace inlay {

// Code points of a UTF-8 string; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(char32_t cp);
std::string EncodeUtf8(const std::u32string& s);

}  // namespace inlay
