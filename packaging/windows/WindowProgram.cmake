# The window program on Windows: started without a console, with its icon and version details
# for Explorer.
enable_language(RC)
set_target_properties(vanteo PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(vanteo_ui PRIVATE shell32)
set(VANTEO_WINDOWS_ICON ${CMAKE_CURRENT_LIST_DIR}/vanteo.ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vanteo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/vanteo.rc @ONLY)
target_sources(vanteo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vanteo.rc)
