# Run by the target downloads: the install tree, stripped, packed as zip and as installer.
# cmake -DBUILD_DIR=... -DDOWNLOADS_DIR=... -DNAME=... -DVERSION=... -DPYTHON=... -DMAKENSIS=...
#       -P Downloads.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SourceDateEpoch.cmake)

set(stage ${DOWNLOADS_DIR}/stage/${NAME})
file(REMOVE_RECURSE ${DOWNLOADS_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# The installer keeps each file's time and sets it on the installed file.
file(GLOB files ${stage}/*)
execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${files}
                COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/reproducible_zip.py ${stage}
                        ${DOWNLOADS_DIR}/${NAME}.zip
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${VERSION} -DFILES=${stage}
                        -DICON=${CMAKE_CURRENT_LIST_DIR}/vanteo.ico
                        -DOUTFILE=${DOWNLOADS_DIR}/${NAME}-setup.exe
                        ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Windows downloads: ${DOWNLOADS_DIR}/${NAME}.zip, ${DOWNLOADS_DIR}/${NAME}-setup.exe")
