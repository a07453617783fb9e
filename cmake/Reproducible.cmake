# Builds in different folders give the same bytes: no source or build path reaches a program,
# its debug information or its build id. GCC tries the map given last first, so the build folder,
# which may lie inside the source folder, comes second.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build -Wdate-time)
