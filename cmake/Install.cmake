# Inlay installed like any desktop game, under any prefix:
#   games/inlay                                   the program, stripped
#   share/inlay/                                  the art and sound pack
#   share/applications/<id>.desktop               the menu entry
#   share/metainfo/<id>.metainfo.xml              the software centre's description and releases
#   share/icons/hicolor/<N>x<N>/apps/<id>.png     the icon, drawn by the art generator
#   share/man/man6/inlay.6.gz                     the manual
#   share/doc/inlay/copyright, changelog.gz       the licence and the history of the releases
# and two Debian packages of that tree (scripts/package.sh): inlay, the program and everything
# beside it (install component "program"), and inlay-data, the pack, which is the same for every
# architecture (component "data"). Included from the top level after the program's target. The
# program finds its pack at ../share/inlay from its own folder (src/app/PackLocation.cpp), which
# is why the two folders are fixed here.

# The desktop entry's, metadata's and icon's names. 0.1.0 was known by the old id; the
# metadata names it as one it provides.
set(INLAY_APP_ID "io.github.inlaygame.inlay")
set(INLAY_OLD_APP_ID "io.github.inlaygame.Inlay")
set(INLAY_PROGRAM_INSTALL_DIR "games")
set(INLAY_PACK_INSTALL_DIR "share/inlay")
set(INLAY_MAINTAINER "Inlay developers <maintainers@users.noreply.c-seed-30703717.example>"
    CACHE STRING "The Maintainer field of the Debian packages and their changelog")
option(INLAY_INSTALL_STRIP "cmake --install strips the program (the build folder's keeps its symbols)" ON)

# --version names the source revision; it is read again at every build.
set(INLAY_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
add_custom_target(inlay_revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUTPUT=${INLAY_GENERATED_DIR}/inlay_revision.h -P ${CMAKE_CURRENT_LIST_DIR}/Revision.cmake
  BYPRODUCTS ${INLAY_GENERATED_DIR}/inlay_revision.h
  VERBATIM)
add_dependencies(inlay inlay_revision)
target_include_directories(inlay PRIVATE ${INLAY_GENERATED_DIR})

# The manual, with this version in its heading, compressed as Debian keeps manuals.
configure_file(dist/inlay.6.in ${INLAY_GENERATED_DIR}/inlay.6 @ONLY)
find_program(INLAY_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${INLAY_GENERATED_DIR}/inlay.6.gz
  COMMAND ${INLAY_GZIP} -9 -n -f -k ${INLAY_GENERATED_DIR}/inlay.6
  DEPENDS ${INLAY_GENERATED_DIR}/inlay.6
  VERBATIM)
add_custom_target(inlay_manual ALL DEPENDS ${INLAY_GENERATED_DIR}/inlay.6.gz)

# The menu entry, and the software centre's file with its releases and the Debian changelog,
# both made from NEWS.md by inlay_news (tools/news), which also stops the build when NEWS.md
# has no entry for this version. The template keeps its releases line for inlay_news. Both
# carry every language of po/, merged from the catalogues by msgfmt (Debian's gettext; the
# AppStream file's rules come from Debian's appstream), as desktop programs do.
add_subdirectory(tools/news)
find_program(INLAY_MSGFMT msgfmt REQUIRED)
set(INLAY_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(INLAY_PO_FILES ${INLAY_CATALOGUES} ${INLAY_PO_DIR}/LINGUAS)
configure_file(dist/inlay.desktop.in ${INLAY_GENERATED_DIR}/untranslated.desktop @ONLY)
set(INLAY_DESKTOP ${INLAY_GENERATED_DIR}/${INLAY_APP_ID}.desktop)
add_custom_command(
  OUTPUT ${INLAY_DESKTOP}
  COMMAND ${INLAY_MSGFMT} --desktop --template=${INLAY_GENERATED_DIR}/untranslated.desktop -d ${INLAY_PO_DIR}
          -o ${INLAY_DESKTOP}
  DEPENDS ${INLAY_GENERATED_DIR}/untranslated.desktop ${INLAY_PO_FILES}
  VERBATIM)
set(INLAY_RELEASES "@INLAY_RELEASES@")
configure_file(dist/inlay.metainfo.xml.in ${INLAY_GENERATED_DIR}/metainfo.xml.in @ONLY)
set(INLAY_NEWS ${CMAKE_SOURCE_DIR}/NEWS.md)
set(INLAY_METAINFO ${INLAY_GENERATED_DIR}/${INLAY_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${INLAY_METAINFO}
  COMMAND ${INLAY_MSGFMT} --xml -L MetaInfo --template=${INLAY_GENERATED_DIR}/metainfo.xml.in -d ${INLAY_PO_DIR}
          -o ${INLAY_GENERATED_DIR}/metainfo-translated.xml.in
  COMMAND inlay_news metainfo ${INLAY_NEWS} ${PROJECT_VERSION} ${INLAY_GENERATED_DIR}/metainfo-translated.xml.in
          ${INLAY_METAINFO}
  DEPENDS inlay_news ${INLAY_NEWS} ${INLAY_GENERATED_DIR}/metainfo.xml.in ${INLAY_PO_FILES}
  BYPRODUCTS ${INLAY_GENERATED_DIR}/metainfo-translated.xml.in
  VERBATIM)
add_custom_command(
  OUTPUT ${INLAY_GENERATED_DIR}/changelog.gz
  COMMAND inlay_news changelog ${INLAY_NEWS} ${PROJECT_VERSION} inlay ${INLAY_MAINTAINER}
          ${INLAY_GENERATED_DIR}/changelog
  COMMAND ${INLAY_GZIP} -9 -n -f -k ${INLAY_GENERATED_DIR}/changelog
  DEPENDS inlay_news ${INLAY_NEWS}
  BYPRODUCTS ${INLAY_GENERATED_DIR}/changelog
  VERBATIM)
add_custom_target(inlay_release_notes ALL DEPENDS ${INLAY_METAINFO} ${INLAY_DESKTOP} ${INLAY_GENERATED_DIR}/changelog.gz)

# The program and everything beside it.
install(TARGETS inlay RUNTIME DESTINATION ${INLAY_PROGRAM_INSTALL_DIR} COMPONENT program)
if(INLAY_INSTALL_STRIP)
  # As Debian strips its programs: the symbols, and the compiler's notes on how it was built.
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${INLAY_PROGRAM_INSTALL_DIR}/inlay\" COMMAND_ERROR_IS_FATAL ANY)"
    COMPONENT program)
endif()
install(CODE "set(INLAY_ICONS_DIR \"${INLAY_ICONS_DIR}\")
set(INLAY_APP_ID \"${INLAY_APP_ID}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/InstallIcons.cmake\")" COMPONENT program)
install(FILES ${INLAY_DESKTOP} DESTINATION share/applications COMPONENT program)
install(FILES ${INLAY_METAINFO} DESTINATION share/metainfo COMPONENT program)
install(FILES ${INLAY_GENERATED_DIR}/inlay.6.gz DESTINATION share/man/man6 COMPONENT program)
set(INLAY_DOCS dist/copyright ${INLAY_GENERATED_DIR}/changelog.gz)
install(FILES ${INLAY_DOCS} DESTINATION share/doc/inlay COMPONENT program)

# The pack; a package of its own carries the licence and history again, as Debian asks of each.
install(CODE "set(INLAY_PACK_DIR \"${INLAY_ASSETS_DIR}\")
set(INLAY_PACK_INSTALL_DIR \"${INLAY_PACK_INSTALL_DIR}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/InstallPack.cmake\")" COMPONENT data)
install(FILES ${INLAY_DOCS} DESTINATION share/doc/inlay-data COMPONENT data EXCLUDE_FROM_ALL)

# The Debian packages inlay_<version>_<arch>.deb and inlay-data_<version>_all.deb, the program in
# /usr/games, its run-time dependencies (SDL2 and the C++ library) read from the program by
# dpkg-shlibdeps. The program's package needs the pack of its own version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inlay)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${INLAY_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE inlay)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME inlay)
set(CPACK_COMPONENT_PROGRAM_DEPENDS data)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# No semicolons: CMake would take them for list separators. The first line is the summary.
string(CONCAT CPACK_DEBIAN_PROGRAM_DESCRIPTION
  "tile-matching puzzle game of gems and the places they fit\n"
  "Every tile carries one shape: a figure shows it as a coloured gem, a place\n"
  "shows it as a hole. Tap a figure and a place of the same shape and the gem\n"
  "flies into its hole. Boards are fixed puzzles, rows that refill from an edge,\n"
  "or springs that sink steadily. Forty levels unlock one after another, and an\n"
  "endless mode keeps a score with a stored best.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME inlay-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
# 0.1.0's single package held the pack: the upgrade hands its files over to this one.
set(CPACK_DEBIAN_DATA_PACKAGE_BREAKS "inlay (<< 0.2.0)")
set(CPACK_DEBIAN_DATA_PACKAGE_REPLACES "inlay (<< 0.2.0)")
string(CONCAT CPACK_DEBIAN_DATA_DESCRIPTION
  "tile-matching puzzle game of gems and the places they fit - art and sound\n"
  "The pictures, music and sounds of Inlay, a tile-matching puzzle game of\n"
  "gems and the places they fit, drawn and synthesised by the game's own\n"
  "generator when it is built.")
include(CPack)

if(TARGET inlay_tests)
  target_link_libraries(inlay_tests PRIVATE inlay_news_lib)
  add_dependencies(inlay_tests inlay_release_notes)
  target_compile_definitions(inlay_tests PRIVATE
    INLAY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    INLAY_BUILD_DIR="${CMAKE_BINARY_DIR}"
    INLAY_CMAKE="${CMAKE_COMMAND}"
    INLAY_PROJECT_VERSION="${PROJECT_VERSION}"
    INLAY_APP_ID="${INLAY_APP_ID}"
    INLAY_OLD_APP_ID="${INLAY_OLD_APP_ID}"
    INLAY_NEWS_TOOL="$<TARGET_FILE:inlay_news>"
    INLAY_REVISION_HEADER="${INLAY_GENERATED_DIR}/inlay_revision.h")
endif()
