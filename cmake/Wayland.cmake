# lumivane's Wayland platform: libwayland-client, EGL on a wl_egl_window,
# xkbcommon, and the protocols that Debian's wayland-protocols carries, made
# into C by wayland-scanner at build time. Gives lumivane_wayland, the
# objects that the lumivane program links beside its X11 platform.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUMIVANE_WAYLAND REQUIRED IMPORTED_TARGET
                  wayland-client wayland-egl egl xkbcommon)
pkg_get_variable(LUMIVANE_WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
pkg_get_variable(LUMIVANE_WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT LUMIVANE_WAYLAND_PROTOCOLS OR NOT EXISTS "${LUMIVANE_WAYLAND_PROTOCOLS}")
  message(FATAL_ERROR "wayland-protocols not found (Debian: apt install wayland-protocols)")
endif()
if(NOT LUMIVANE_WAYLAND_SCANNER)
  find_program(LUMIVANE_WAYLAND_SCANNER wayland-scanner REQUIRED)
endif()

# Each protocol's client header and glue code, from its XML.
set(LUMIVANE_WAYLAND_GENERATED ${CMAKE_BINARY_DIR}/generated/wayland)
set(lumivane_wayland_protocol_sources)
foreach(protocol IN ITEMS
        stable/xdg-shell/xdg-shell.xml
        stable/viewporter/viewporter.xml
        staging/fractional-scale/fractional-scale-v1.xml
        unstable/xdg-decoration/xdg-decoration-unstable-v1.xml
        unstable/xdg-output/xdg-output-unstable-v1.xml)
  get_filename_component(stem ${protocol} NAME_WE)
  set(xml ${LUMIVANE_WAYLAND_PROTOCOLS}/${protocol})
  set(header ${LUMIVANE_WAYLAND_GENERATED}/${stem}-client-protocol.h)
  set(code ${LUMIVANE_WAYLAND_GENERATED}/${stem}-protocol.c)
  add_custom_command(
    OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMIVANE_WAYLAND_GENERATED}
    COMMAND ${LUMIVANE_WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${LUMIVANE_WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml}
    COMMENT "Generating the ${stem} protocol"
    VERBATIM)
  list(APPEND lumivane_wayland_protocol_sources ${header} ${code})
endforeach()

add_library(lumivane_wayland OBJECT
  ${CMAKE_SOURCE_DIR}/gl/egl_window_wayland.cpp
  ${CMAKE_SOURCE_DIR}/shell/compositor_wayland.cpp
  ${CMAKE_SOURCE_DIR}/shell/cover_surface_wayland.cpp
  ${CMAKE_SOURCE_DIR}/shell/platform_wayland.cpp
  ${CMAKE_SOURCE_DIR}/shell/saver_surface_wayland.cpp
  ${CMAKE_SOURCE_DIR}/shell/seat_wayland.cpp
  ${CMAKE_SOURCE_DIR}/shell/toplevel_wayland.cpp
  ${lumivane_wayland_protocol_sources})
target_include_directories(lumivane_wayland PRIVATE ${LUMIVANE_WAYLAND_GENERATED})
# EGL's headers would otherwise pull in Xlib for their native types.
target_compile_definitions(lumivane_wayland PRIVATE EGL_NO_X11)
# After the core, what the core calls (the images, GLU), as the X11 objects
# have them: a linker that drops unused libraries looks only forwards.
target_link_libraries(lumivane_wayland PUBLIC lumivane_core lumivane_embedded_assets
                      OpenGL::GLU PkgConfig::LUMIVANE_WAYLAND OpenGL::OpenGL)

if(BUILD_TESTING)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/e2e/wayland ${CMAKE_BINARY_DIR}/tests/e2e/wayland)
endif()
