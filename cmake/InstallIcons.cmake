# Install step (install(CODE) of the "program" component), with INLAY_ICONS_DIR and
# INLAY_APP_ID set: the icon the art generator drew, inlay_<N>.png, into the hicolor theme at
# every size it drew, under the name the menu entry asks for.
file(GLOB icons "${INLAY_ICONS_DIR}/inlay_*.png")
if(NOT icons)
  message(FATAL_ERROR "The icons in ${INLAY_ICONS_DIR} are missing; build the project first.")
endif()
foreach(icon IN LISTS icons)
  string(REGEX REPLACE ".*/inlay_([0-9]+)\\.png$" "\\1" size "${icon}")
  file(INSTALL "${icon}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${size}x${size}/apps"
       RENAME "${INLAY_APP_ID}.png")
endforeach()
