// The stb headers, with their own warnings silenced. A source that needs an implementation
// defines STB_IMAGE_WRITE_IMPLEMENTATION or STB_TRUETYPE_IMPLEMENTATION before including this;
// the copies are static, so that they never clash with the game's own stb units when both are
// linked into one program.
#pragma once

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STBTT_STATIC
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
