# Install step (install(SCRIPT)), with INLAY_PACK_DIR, INLAY_ICONS_DIR, INLAY_PACK_INSTALL_DIR
# and INLAY_APP_ID set: copies what the art generator made into the prefix.
#   - the pack: its manifest and exactly the files the manifest names, so that pictures a
#     former pack left in the build folder stay behind;
#   - the icon: inlay_<N>.png into the hicolor theme at every size the generator drew.
set(manifest "${INLAY_PACK_DIR}/manifest.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "The art pack ${manifest} is missing; build the project first.")
endif()
file(STRINGS "${manifest}" lines REGEX "^(sprite|clip) ")
set(files "${manifest}")
foreach(line IN LISTS lines)
  # "sprite NAME FILE ..." or "clip NAME FILE ..."
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 2 file)
  list(APPEND files "${INLAY_PACK_DIR}/${file}")
endforeach()
file(INSTALL ${files} DESTINATION "${CMAKE_INSTALL_PREFIX}/${INLAY_PACK_INSTALL_DIR}")

file(GLOB icons "${INLAY_ICONS_DIR}/inlay_*.png")
if(NOT icons)
  message(FATAL_ERROR "The icons in ${INLAY_ICONS_DIR} are missing; build the project first.")
endif()
foreach(icon IN LISTS icons)
  string(REGEX REPLACE ".*/inlay_([0-9]+)\\.png$" "\\1" size "${icon}")
  file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${size}x${size}/apps"
       RENAME "${INLAY_APP_ID}.png")
endforeach()
