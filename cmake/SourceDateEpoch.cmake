# The time every file of a package or download carries: the last commit's, so that two builds of
# it give the same bytes. A caller may set it (SOURCE_DATE_EPOCH); a copy without history takes
# the changelog's newest entry, as Debian's own builds do. Sets the environment variable.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH vanteo_source_dir)
  execute_process(COMMAND git -C "${vanteo_source_dir}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch RESULT_VARIABLE failed
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed OR NOT epoch)
    execute_process(COMMAND dpkg-parsechangelog -l "${vanteo_source_dir}/packaging/changelog"
                            -S Timestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
