# cmake --install gives a folder that runs anywhere: the program, data/app.so
# with its assets, the plug-ins, and a desktop entry with the icon.
if(NOT WIN32)
    install(TARGETS Qalbenta RUNTIME DESTINATION .)
    install(TARGETS app LIBRARY DESTINATION data)
    install(TARGETS qalbenta_plugin_audio qalbenta_plugin_location LIBRARY DESTINATION lib)
    install(TARGETS qalbenta_audio_backend qalbenta_location_backend LIBRARY DESTINATION lib)
    install(DIRECTORY "${QALBENTA_OUTPUT_DIR}/data/app_assets" DESTINATION data)
    install(FILES assets/icons/qalbenta.svg DESTINATION share/icons/hicolor/scalable/apps RENAME qalbenta.svg)
    # The entry names the installed program and icon by their full paths.
    install(CODE "
        file(READ \"${CMAKE_SOURCE_DIR}/assets/qalbenta.desktop\" entry)
        string(REPLACE \"Exec=Qalbenta\" \"Exec=\\\"\${CMAKE_INSTALL_PREFIX}/Qalbenta\\\"\" entry \"\${entry}\")
        string(REPLACE \"Icon=qalbenta\" \"Icon=\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/scalable/apps/qalbenta.svg\" entry \"\${entry}\")
        file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/qalbenta.desktop\" \"\${entry}\")
    ")
endif()
