# The browser build, included from the top level when configured with emcmake.
#
# Builds inlay.js, inlay.wasm and inlay.data (part of the art pack, preloaded)
# into INLAY_WEB_OUTPUT_DIR together with the page (web/index.html). The pack
# comes from INLAY_WEB_PACK_DIR, made by the native art generator.
set(INLAY_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and its files are written")
set(INLAY_WEB_PACK_DIR "" CACHE PATH "The art and sound pack made by the native art generator")
if(NOT INLAY_WEB_PACK_DIR OR NOT EXISTS "${INLAY_WEB_PACK_DIR}/manifest.txt")
  message(FATAL_ERROR "INLAY_WEB_PACK_DIR must name a generated art pack (a folder with manifest.txt); "
                      "scripts/build-web.sh makes one.")
endif()

# The stb headers of Debian's libstb-dev, seen on their own: the whole of
# /usr/include would hide the browser's C library.
set(INLAY_WEB_STB_DIR "${CMAKE_BINARY_DIR}/stb-include")
file(MAKE_DIRECTORY "${INLAY_WEB_STB_DIR}")
if(NOT EXISTS "${INLAY_WEB_STB_DIR}/stb")
  file(CREATE_LINK /usr/include/stb "${INLAY_WEB_STB_DIR}/stb" SYMBOLIC)
endif()
target_include_directories(inlay_platform SYSTEM PRIVATE "${INLAY_WEB_STB_DIR}")
set(ARTGEN_STB_INCLUDE "${INLAY_WEB_STB_DIR}" CACHE PATH "" FORCE)
# The art library only; the pack itself is made natively (tools/artgen).
add_subdirectory(src/artgen EXCLUDE_FROM_ALL)

file(GLOB INLAY_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(inlay_web STATIC ${INLAY_WEB_SOURCES})
target_include_directories(inlay_web PRIVATE "${INLAY_LAYER_ROOTS}/platform")
target_link_libraries(inlay_web PUBLIC inlay_platform)
target_include_directories(inlay_web SYSTEM PRIVATE "${INLAY_WEB_STB_DIR}")
target_compile_options(inlay_web PRIVATE ${INLAY_WARNINGS})

# The pack as it is preloaded. A phone should download little, so only the
# pictures that take long to draw are shipped (they are PNGs, which do not
# compress further); the browser draws the others and synthesises every sound
# at start-up with artgen_lib, from the font subset to the glyphs it needs.
# The shipped ones come to about 0.9 MB; drawing the rest takes about as long
# as synthesising the music.
set(INLAY_WEB_SHIPPED_PICTURES "^(level_|ad_|border_|gem_|title_|help_)" CACHE STRING
    "Pack pictures shipped to the browser instead of drawn there (a regular expression on file names)")
find_program(INLAY_PYFTSUBSET pyftsubset REQUIRED)  # Debian fonttools
set(INLAY_WEB_PACK_STAGE "${CMAKE_BINARY_DIR}/pack")
file(GLOB INLAY_WEB_PACK_PICTURES CONFIGURE_DEPENDS RELATIVE "${INLAY_WEB_PACK_DIR}" "${INLAY_WEB_PACK_DIR}/*.png")
list(FILTER INLAY_WEB_PACK_PICTURES INCLUDE REGEX "${INLAY_WEB_SHIPPED_PICTURES}")
list(TRANSFORM INLAY_WEB_PACK_PICTURES PREPEND "${INLAY_WEB_PACK_DIR}/")
add_custom_command(
  OUTPUT "${INLAY_WEB_PACK_STAGE}/manifest.txt"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${INLAY_WEB_PACK_STAGE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${INLAY_WEB_PACK_STAGE}"
  COMMAND ${CMAKE_COMMAND} -E copy ${INLAY_WEB_PACK_PICTURES} "${INLAY_WEB_PACK_DIR}/manifest.txt"
          "${INLAY_WEB_PACK_STAGE}"
  # Latin, Latin-1, Cyrillic and punctuation: every glyph the pictures use.
  COMMAND ${INLAY_PYFTSUBSET} "${ARTGEN_FONT}" "--unicodes=U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027"
          "--layout-features=*" --no-hinting "--output-file=${INLAY_WEB_PACK_STAGE}/font.ttf"
  DEPENDS ${INLAY_WEB_PACK_PICTURES} "${INLAY_WEB_PACK_DIR}/manifest.txt" "${ARTGEN_FONT}"
  COMMENT "Staging the art pack for the browser"
  VERBATIM)
add_custom_target(inlay_web_pack DEPENDS "${INLAY_WEB_PACK_STAGE}/manifest.txt")

file(GLOB INLAY_WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER INLAY_WEB_APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_executable(inlay_web_app ${INLAY_WEB_APP_SOURCES})
add_dependencies(inlay_web_app inlay_web_pack)
set_target_properties(inlay_web_app PROPERTIES
  OUTPUT_NAME inlay
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${INLAY_WEB_OUTPUT_DIR}")
target_include_directories(inlay_web_app PRIVATE "${INLAY_ALL_LAYERS_ROOT}")
target_link_libraries(inlay_web_app PRIVATE inlay_content inlay_web artgen_lib)
target_compile_options(inlay_web_app PRIVATE ${INLAY_WARNINGS})
target_compile_definitions(inlay_web_app PRIVATE INLAY_VERSION="${PROJECT_VERSION}")
target_link_options(inlay_web_app PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_inlay_query,_inlay_web_audio_fill
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--preload-file ${INLAY_WEB_PACK_STAGE}@/assets")
set_property(TARGET inlay_web_app APPEND PROPERTY LINK_DEPENDS "${INLAY_WEB_PACK_STAGE}/manifest.txt")

# The page itself.
add_custom_command(
  TARGET inlay_web_app POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${INLAY_WEB_OUTPUT_DIR}/index.html"
  VERBATIM)
