# The window program on Windows: started without a console, with its icon and version details
# for Explorer.
enable_language(RC)
set_target_properties(vanteo PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(vanteo_ui PRIVATE shell32)
set(VANTEO_WINDOWS_ICON ${CMAKE_CURRENT_LIST_DIR}/vanteo.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vanteo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/vanteo.rc @ONLY)
target_sources(vanteo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vanteo.rc)

# No Qt installation stands beside it with Qt's German texts: the program carries them, taken
# from the build machine's Qt of the same version (qt6-translations-l10n).
set(VANTEO_QT_TRANSLATIONS_DIR ${QT_HOST_PATH}/share/qt6/translations
    CACHE PATH "The build machine's Qt translations, of the Qt version built for Windows")
qt_add_resources(vanteo qt_german_texts PREFIX /qt-translations
                 BASE ${VANTEO_QT_TRANSLATIONS_DIR}
                 FILES ${VANTEO_QT_TRANSLATIONS_DIR}/qtbase_de.qm)
