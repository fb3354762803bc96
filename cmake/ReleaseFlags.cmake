# What every target of the project needs from the compiler and the linker
# for a release: the same bytes from the same sources whichever folder and
# whenever they are built in, and on Linux the hardening a distribution
# expects of a program. Added to lumivane_common, which every target links.
# Harmless in the test trees too; only the hardening stands aside for the
# sanitizers, which do that checking better. GCC and clang only: MSVC builds
# reproducibly with its own /Brepro, left to whoever builds with it.
set(gnu $<CXX_COMPILER_ID:GNU,Clang>)
set(compiled $<AND:${gnu},$<COMPILE_LANGUAGE:C,CXX>>)

# Paths of this machine stay out of what is built (__FILE__, debug
# information): the source folder becomes "." and the build folder "build".
# The build folder can lie inside the source folder, so it comes last: of
# two matching maps, GCC applies the one given last.
target_compile_options(lumivane_common INTERFACE
  $<${compiled}:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>
  $<${compiled}:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  # The PE header's link time would make every build differ from the last;
  # Windows never reads it from an executable.
  target_link_options(lumivane_common INTERFACE $<${gnu}:-Wl,--no-insert-timestamp>)
elseif(NOT LUMIVANE_SANITIZE)
  # Debian's defaults for a package (dpkg-buildflags with hardening=+all;
  # GCC already makes position-independent executables).
  target_compile_options(lumivane_common INTERFACE
    $<${compiled}:-fstack-protector-strong>
    $<${compiled}:-fstack-clash-protection>
    $<${compiled}:-fcf-protection>)
  # Fortified functions need the optimiser to know the buffers' sizes.
  target_compile_definitions(lumivane_common INTERFACE
    $<$<AND:${compiled},$<NOT:$<CONFIG:Debug>>>:_FORTIFY_SOURCE=2>)
  target_link_options(lumivane_common INTERFACE $<${gnu}:-Wl,-z,relro;-Wl,-z,now>)
endif()
