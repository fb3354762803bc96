# lumivane: the Linux program (Xlib, GLX), from the portable code and the
# *_x11 and *_posix files, with the images compiled in.
find_package(X11 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)

# The images, straight from the resource script the Windows saver uses, so
# both carry the same images under the same names.
set(LUMIVANE_EMBEDDED_ASSETS ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
file(GLOB embedded_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.tga)
add_custom_command(
  OUTPUT ${LUMIVANE_EMBEDDED_ASSETS}
  COMMAND ${CMAKE_COMMAND} -DRC_SCRIPT=${CMAKE_SOURCE_DIR}/assets/images.rc
          -DOUTPUT=${LUMIVANE_EMBEDDED_ASSETS} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedAssets.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/images.rc ${embedded_inputs}
          ${CMAKE_SOURCE_DIR}/cmake/EmbedAssets.cmake
  COMMENT "Embedding the images of assets/"
  VERBATIM)
add_library(lumivane_embedded_assets STATIC ${LUMIVANE_EMBEDDED_ASSETS})
target_include_directories(lumivane_embedded_assets PUBLIC ${CMAKE_SOURCE_DIR})
# Data only: no checks or optimisation would find anything in it.
set_source_files_properties(${LUMIVANE_EMBEDDED_ASSETS} PROPERTIES COMPILE_OPTIONS "-O0;-g0")

# Objects rather than an archive: the portable code calls back into them (the
# raw-data loader, the clock), which a static library's link order would lose.
add_library(lumivane_linux OBJECT ${LUMIVANE_LINUX_SOURCES})
target_link_libraries(lumivane_linux PUBLIC lumivane_core lumivane_embedded_assets
                      OpenGL::GLX OpenGL::GLU X11::X11)

include(cmake/Wayland.cmake)

add_executable(lumivane ${CMAKE_SOURCE_DIR}/shell/main_posix.cpp)
target_link_libraries(lumivane PRIVATE lumivane_linux lumivane_wayland)
include(cmake/DebianPackage.cmake)
