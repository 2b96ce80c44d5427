# Install step (install(CODE) of the "data" component), with INLAY_PACK_DIR and
# INLAY_PACK_INSTALL_DIR set: copies the pack the art generator made into the prefix, its
# manifest and exactly the files the manifest names, so that pictures a former pack left in the
# build folder stay behind.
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
