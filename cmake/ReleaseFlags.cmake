# What a release needs from the compiler and the linker, one target at a time:
# the same bytes from the same sources whichever folder and whenever they are
# built in, and on Linux the hardening a distribution expects of a program.
#
#   lumivane_release_flags(<target>)
#
# Harmless in the test trees too, so it is not tied to a build type; only the
# hardening stands aside for the sanitizers, which do that checking better.

function(lumivane_release_flags target)
  set(compiled $<COMPILE_LANGUAGE:C,CXX>)
  # Paths of this machine stay out of what is built (__FILE__, debug
  # information): the source folder becomes "." and the build folder
  # "build". The build folder can lie inside the source folder, so it comes
  # last: of two matching maps, GCC applies the one given last.
  target_compile_options(${target} PRIVATE
    $<${compiled}:-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.>
    $<${compiled}:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>)

  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # The PE header's link time would make every build differ from the last;
    # Windows never reads it from an executable.
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  elseif(NOT LUMIVANE_SANITIZE)
    # Debian's defaults for a package (dpkg-buildflags with hardening=+all;
    # GCC already makes position-independent executables).
    target_compile_options(${target} PRIVATE
      $<${compiled}:-fstack-protector-strong>
      $<${compiled}:-fstack-clash-protection>
      $<${compiled}:-fcf-protection>)
    # Fortified functions need the optimiser to know the buffers' sizes.
    target_compile_definitions(${target} PRIVATE
      $<$<AND:${compiled},$<NOT:$<CONFIG:Debug>>>:_FORTIFY_SOURCE=2>)
    target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
  endif()
endfunction()

# The targets that make what is shipped, with the code they link.
foreach(target IN ITEMS
    Lumivane lumivane_lib lumivane_resources
    lumivane lumivane_core lumivane_linux lumivane_embedded_assets)
  if(TARGET ${target})
    lumivane_release_flags(${target})
  endif()
endforeach()
