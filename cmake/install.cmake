# cmake --install gives a folder that runs anywhere: the program, data/app.so
# with its assets, the plug-ins, and a desktop entry with the icon.
if(NOT WIN32)
    install(TARGETS Qalbenta RUNTIME DESTINATION .)
    install(TARGETS app LIBRARY DESTINATION data)
    install(TARGETS qalbenta_plugin_audio qalbenta_plugin_location LIBRARY DESTINATION lib)
    install(TARGETS qalbenta_audio_backend qalbenta_location_backend LIBRARY DESTINATION lib)
    install(DIRECTORY "${QALBENTA_OUTPUT_DIR}/data/app_assets" DESTINATION data)
    install(FILES assets/icons/qalbenta.svg DESTINATION share/icons/hicolor/scalable/apps RENAME qalbenta.svg)
    install(FILES assets/qalbenta.desktop DESTINATION share/applications)
endif()
