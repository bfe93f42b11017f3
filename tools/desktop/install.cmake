# Installs the game's desktop entry, run by cmake --install: the entry names the installed game
# by its full path under the prefix given at install time (--prefix), so the menu starts it
# whether or not that bin/ is on the PATH. The icon goes by its theme name where the desktop
# looks for icons (/usr, /usr/local, ~/.local), else by its full path. The entry's file name
# (tools/desktop/ID.desktop.in) is the game's desktop id, which its icons are named by.
file(GLOB entry "${CAKE_DESKTOP_DIR}/*.desktop.in")
get_filename_component(id "${entry}" NAME)
string(REGEX REPLACE "\\.desktop\\.in$" "" id "${id}")
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(CAKE_EXEC "${prefix}/bin/cakeshop")
if(CAKE_EXEC MATCHES " ")
  set(CAKE_EXEC "\"${CAKE_EXEC}\"")
endif()
set(CAKE_ICON "${prefix}/share/icons/hicolor/256x256/apps/${id}.png")
foreach(known /usr /usr/local "$ENV{HOME}/.local")
  get_filename_component(known "${known}" ABSOLUTE)
  if(prefix STREQUAL known)
    set(CAKE_ICON ${id})
  endif()
endforeach()
configure_file("${entry}" "${CAKE_DESKTOP_OUT}/${id}.desktop" @ONLY)
file(INSTALL "${CAKE_DESKTOP_OUT}/${id}.desktop" DESTINATION "${prefix}/share/applications")
