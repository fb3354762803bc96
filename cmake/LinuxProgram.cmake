# lumivane: the Linux program, the portable layers around its two platforms,
# X11 and Wayland, with the images compiled in; then its module files,
# install rules and Debian package.
find_package(X11 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
target_link_libraries(lumivane_platform PUBLIC OpenGL::GLX OpenGL::GLU X11::X11)
include(cmake/Wayland.cmake)

add_executable(lumivane shell/main_posix.cpp)
target_link_libraries(lumivane PRIVATE lumivane_platform)
# What ships carries no symbols.
target_link_options(lumivane PRIVATE "$<$<AND:$<CONFIG:Release>,$<CXX_COMPILER_ID:GNU,Clang>>:-s>")

include(cmake/DebianPackage.cmake)
