# The players' editions under a prefix. The program finds them, and its libraries, relative to its own place.
# Everything but the program, the desktop entry and the icon lies in one folder of the game's own, apart from
# the players' progress under share/jigsaw.

set_target_properties(program PROPERTIES INSTALL_RPATH $ORIGIN/../lib/jigsaw)
install(TARGETS program RUNTIME DESTINATION bin)
install(TARGETS runtime gtk_plugin LIBRARY DESTINATION lib/jigsaw)

foreach(edition desktop portrait)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/app/${edition} DESTINATION lib/jigsaw/app PATTERN game.so EXCLUDE)
    # As a target, so that it loses its search path into the build folder.
    install(TARGETS game LIBRARY DESTINATION lib/jigsaw/app/${edition})
endforeach()

install(FILES ${PROJECT_BINARY_DIR}/content/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME jigsaw.png)

# The prefix is known only when installing; the entry is written straight to its place, not into the build.
string(CONFIGURE [[
    set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/jigsaw.desktop")
    message(STATUS "Installing: ${entry}")
    configure_file("@PROJECT_SOURCE_DIR@/content/jigsaw.desktop.in" "${entry}" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
]] desktop_entry @ONLY)
install(CODE "${desktop_entry}")
