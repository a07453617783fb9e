# The release history is the Debian changelog; the version is the project's. Both must agree, so
# a new version cannot go out without its changelog entry. Everything else that names the
# version is made from these two here.
set(VANTEO_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VANTEO_CHANGELOG})
file(STRINGS ${VANTEO_CHANGELOG} changelog_lines)

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(release_versions)
set(VANTEO_METAINFO_RELEASES)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^vanteo \\(([^)]+)\\)")
    set(version ${CMAKE_MATCH_1})
    list(APPEND release_versions ${version})
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
    string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
    # AppStream lists releases newest first, as the changelog does.
    string(APPEND VANTEO_METAINFO_RELEASES
           "    <release version=\"${version}\" date=\"${year}-${month}-${day}\"/>\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" VANTEO_METAINFO_RELEASES "${VANTEO_METAINFO_RELEASES}")
list(GET release_versions 0 newest_release)
if(NOT newest_release STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The changelog's newest entry is ${newest_release}, the project's version "
                      "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} to ${VANTEO_CHANGELOG}.")
endif()

# A man page with the project's version in its title line.
function(vanteo_man_page source result)
  cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
  set(page ${PROJECT_BINARY_DIR}/man/${relative})
  configure_file(${source} ${page} @ONLY)
  set(${result} ${page} PARENT_SCOPE)
endfunction()
