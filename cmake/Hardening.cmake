# The hardening Debian's dpkg-buildflags gives on bookworm with hardening=+all, for every program
# this project builds, so that the tests run what the packages ship. Position-independent
# executables need no flag: Debian's compilers make them by default, and the package test checks
# the programs for it.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# Where the C library lacks the stack guard and the checked functions (MinGW's), the compiler
# driver links GCC's libssp for them when it sees the flag at link time too.
add_link_options(-fstack-protector-strong)
# glibc's checked functions need the optimiser; an unoptimised build would only warn about it.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
# Read-only relocations and control-flow protection (CET) are ELF's; a Windows program has
# neither in this form.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  # On x86-64 as well. The linker marks a program as protected only when every object in it is,
  # so it is set here for all of them.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    add_compile_options(-fcf-protection)
  endif()
endif()
