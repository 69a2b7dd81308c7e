# The players' editions under a prefix. The program finds them, and its libraries, relative to its own place.

set_target_properties(program PROPERTIES INSTALL_RPATH $ORIGIN/../lib/jigsaw)
install(TARGETS program RUNTIME DESTINATION bin)
install(TARGETS runtime gtk_plugin LIBRARY DESTINATION lib/jigsaw)

foreach(edition desktop portrait)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/app/${edition} DESTINATION share/jigsaw/app PATTERN game.so EXCLUDE)
    # As a target, so that it loses its search path into the build folder.
    install(TARGETS game LIBRARY DESTINATION share/jigsaw/app/${edition})
endforeach()

install(FILES ${PROJECT_BINARY_DIR}/content/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME jigsaw.png)

# The prefix is known only when installing.
install(CODE "configure_file([[${PROJECT_SOURCE_DIR}/content/jigsaw.desktop.in]] [[${PROJECT_BINARY_DIR}/jigsaw.desktop]] @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/jigsaw.desktop DESTINATION share/applications)
