# The Qt-free core: everything a front end needs, standard library only.
set(VANTEO_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
add_library(vanteo_core STATIC)
target_include_directories(vanteo_core PUBLIC ${VANTEO_SOURCE_ROOT})
foreach(part IN ITEMS platform derivation encoding calculator)
  add_subdirectory(${VANTEO_SOURCE_ROOT}/${part} ${CMAKE_BINARY_DIR}/${part})
endforeach()
