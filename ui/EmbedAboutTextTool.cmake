# The about-text step runs on the build machine, so its tool is built for that machine: in a
# cross-build by a small native build of its own. Sets vanteo_embed_about_command and
# vanteo_embed_about_depends.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(host_tools_dir ${CMAKE_CURRENT_BINARY_DIR}/host-tools)
  ExternalProject_Add(vanteo_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host-tools
    BINARY_DIR ${host_tools_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    # The core's sources may have changed; the native build knows which.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_tools_dir}/vanteo_embed_about)
  set(vanteo_embed_about_command ${host_tools_dir}/vanteo_embed_about)
  set(vanteo_embed_about_depends vanteo_host_tools ${vanteo_embed_about_command})
else()
  add_executable(vanteo_embed_about EmbedAboutText.cpp)
  target_link_libraries(vanteo_embed_about PRIVATE vanteo_core)
  set(vanteo_embed_about_command vanteo_embed_about)
  set(vanteo_embed_about_depends vanteo_embed_about)
endif()
