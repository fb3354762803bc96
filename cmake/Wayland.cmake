# The Linux program's Wayland platform: libwayland-client, EGL on a
# wl_egl_window, xkbcommon, and the protocols that Debian's wayland-protocols
# carries, made into C by wayland-scanner at build time. The platform's own
# files are listed by their folders; this adds the generated protocol code
# and the libraries to the platform's objects.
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
set(LUMIVANE_WAYLAND_GENERATED ${LUMIVANE_GENERATED_DIR}/wayland)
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
  target_sources(lumivane_platform PRIVATE ${header} ${code})
endforeach()

target_include_directories(lumivane_platform PRIVATE ${LUMIVANE_WAYLAND_GENERATED})
# EGL's headers would otherwise pull in Xlib for their native types.
target_compile_definitions(lumivane_platform PRIVATE EGL_NO_X11)
target_link_libraries(lumivane_platform PUBLIC PkgConfig::LUMIVANE_WAYLAND OpenGL::OpenGL)
