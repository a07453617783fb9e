# The details Explorer shows for a program of ours (product, version, company, description,
# copyright and licence), and its icon if it has one.
function(vanteo_version_resource target description)
  set(VANTEO_RC_PROGRAM ${target})
  set(VANTEO_RC_DESCRIPTION ${description})
  set(VANTEO_RC_ICON "${ARGN}")
  set(resource ${PROJECT_BINARY_DIR}/packaging/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()
