# The window program on Windows: started without a console, with its icon.
set_target_properties(vanteo PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(vanteo_ui PRIVATE shell32)
vanteo_version_resource(vanteo "Vanteo - bPK- und wbPK-Rechner"
                        "IDI_ICON1 ICON \"${CMAKE_CURRENT_LIST_DIR}/vanteo.ico\"")

# No Qt installation stands beside it with Qt's German texts: the program carries them, taken
# from the build machine's Qt of the same version (qt6-translations-l10n).
set(VANTEO_QT_TRANSLATIONS_DIR ${QT_HOST_PATH}/share/qt6/translations
    CACHE PATH "The build machine's Qt translations, of the Qt version built for Windows")
qt_add_resources(vanteo qt_german_texts PREFIX /qt-translations
                 BASE ${VANTEO_QT_TRANSLATIONS_DIR}
                 FILES ${VANTEO_QT_TRANSLATIONS_DIR}/qtbase_de.qm)
