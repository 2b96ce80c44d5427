// Forced into the art generator's pack.cpp in the browser build only: the C++
// library of emscripten 3.1.6 has no std::to_chars for floating point, which
// pack.cpp uses to write manifest numbers. This gives the same shortest form
// that reads back to the same value.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace std {
inline to_chars_result inlay_to_chars(char* first, char* last, double value) {
    for (int precision = 1; precision <= 17; ++precision) {
        const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", precision, value);
        if (n < 0 || n >= last - first) return {last, errc::value_too_large};
        if (std::strtod(first, nullptr) == value) return {first + n, errc()};
    }
    return {last, errc::value_too_large};
}
template <class T>
inline to_chars_result inlay_to_chars(char* first, char* last, T value) {
    return to_chars(first, last, value);
}
}  // namespace std

#define to_chars inlay_to_chars
