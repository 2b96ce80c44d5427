# The browser build, included from the top level when configured with emcmake.
#
# Builds the site into INLAY_WEB_OUTPUT_DIR (see web/tools/make-site.py): the
# page, its service worker, manifest and icons, the game (inlay.js and .wasm),
# the sound worker and the bundled pictures. The pack comes from
# INLAY_WEB_PACK_DIR and the icons from INLAY_WEB_ICONS_DIR, both made by the
# native art generator.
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

# The game. Of the pack only the manifest is built in: the page fetches the
# pictures (below) and its sound worker makes the sounds.
set(INLAY_WEB_BUILD "${CMAKE_BINARY_DIR}/page")
file(GLOB INLAY_WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER INLAY_WEB_APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_executable(inlay_web_app ${INLAY_WEB_APP_SOURCES})
set_target_properties(inlay_web_app PROPERTIES
  OUTPUT_NAME inlay
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${INLAY_WEB_BUILD}")
target_include_directories(inlay_web_app PRIVATE "${INLAY_ALL_LAYERS_ROOT}")
target_link_libraries(inlay_web_app PRIVATE inlay_content inlay_web)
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
  "SHELL:--embed-file ${INLAY_WEB_PACK_DIR}/manifest.txt@/assets/manifest.txt")
set_property(TARGET inlay_web_app APPEND PROPERTY LINK_DEPENDS "${INLAY_WEB_PACK_DIR}/manifest.txt")

# The page's sound worker: the art generator's sounds, made in the background.
add_executable(inlay_sound_worker src/platform/web/worker/SoundWorker.cpp)
set_target_properties(inlay_sound_worker PROPERTIES
  OUTPUT_NAME inlay-sounds
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${INLAY_WEB_BUILD}")
target_link_libraries(inlay_sound_worker PRIVATE artgen_lib)
target_compile_options(inlay_sound_worker PRIVATE ${INLAY_WARNINGS})
target_link_options(inlay_sound_worker PRIVATE
  -sENVIRONMENT=worker
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_inlay_sound_count,_inlay_sound_make,_inlay_sound_bytes,_inlay_sound_size
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/sound-worker-pre.js")
set_property(TARGET inlay_sound_worker APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/sound-worker-pre.js")

# Every picture of the pack, rendered ahead by the native art generator and
# bundled as WebP for the browser to decode.
find_program(INLAY_CWEBP cwebp REQUIRED)  # Debian webp
file(GLOB INLAY_WEB_PACK_PICTURES CONFIGURE_DEPENDS "${INLAY_WEB_PACK_DIR}/*.png")
add_custom_command(
  OUTPUT "${INLAY_WEB_BUILD}/pictures.bin"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/tools/pack-pictures.py" "${INLAY_WEB_PACK_DIR}"
          "${INLAY_WEB_BUILD}/pictures.bin"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/tools/pack-pictures.py" "${CMAKE_SOURCE_DIR}/src/artgen/pack_names.txt"
          "${INLAY_WEB_PACK_DIR}/manifest.txt" ${INLAY_WEB_PACK_PICTURES}
  COMMENT "Bundling the pictures for the browser"
  VERBATIM)

# The page's own words in every language, from the catalogues of po/.
add_custom_command(
  OUTPUT "${INLAY_WEB_BUILD}/words.js"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/texts.py" page "${INLAY_WEB_BUILD}/words.js"
  DEPENDS ${INLAY_TEXT_SOURCES}
  COMMENT "Writing the page's words from the catalogues"
  VERBATIM)

# The site: the page, the service worker, the web app manifest and the icons
# at the top, the build's own files in a folder named after their contents.
set(INLAY_WEB_ICONS_DIR "" CACHE PATH "The phone page's icons, made by the native artgen_web_icons")
set(INLAY_WEB_SITE_FILES index.html page.js page.css sw.js manifest.webmanifest pictures-worker.js
  sound-worklet.js)
list(TRANSFORM INLAY_WEB_SITE_FILES PREPEND "${CMAKE_SOURCE_DIR}/web/")
add_custom_target(inlay_web_site ALL
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/tools/make-site.py" "${INLAY_WEB_OUTPUT_DIR}"
          "${CMAKE_SOURCE_DIR}/web" "${INLAY_WEB_ICONS_DIR}"
          "${INLAY_WEB_BUILD}/inlay.js" "${INLAY_WEB_BUILD}/inlay.wasm"
          "${INLAY_WEB_BUILD}/inlay-sounds.js" "${INLAY_WEB_BUILD}/inlay-sounds.wasm"
          "${INLAY_WEB_BUILD}/pictures.bin" "${INLAY_WEB_BUILD}/words.js"
  DEPENDS "${INLAY_WEB_BUILD}/pictures.bin" "${INLAY_WEB_BUILD}/words.js" ${INLAY_WEB_SITE_FILES} "${CMAKE_SOURCE_DIR}/web/tools/make-site.py"
  VERBATIM)
add_dependencies(inlay_web_site inlay_web_app inlay_sound_worker)
