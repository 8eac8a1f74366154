# The Windows build's platform: Win32, WGL and the common controls of the system, in
# place of platform/. Included by the top-level CMakeLists.txt when building for Windows.
find_package(OpenGL REQUIRED)  # opengl32 and glu32

# platform/win32.h includes the system headers here; no source of platform/ is compiled.
add_library(velvik_platform INTERFACE)
target_include_directories(velvik_platform INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
target_link_libraries(velvik_platform INTERFACE OpenGL::GL OpenGL::GLU comctl32 gdi32 user32)

# Programs built here run on the build machine under Wine (custom commands and CTest).
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)

# The demo's image generator runs on the build machine: build it with the host compiler.
include(ExternalProject)
set(VELVIK_HOST_TOOLS_DIR ${PROJECT_BINARY_DIR}/host-tools)
ExternalProject_Add(velvik_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host-tools
  BINARY_DIR ${VELVIK_HOST_TOOLS_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DVELVIK_ROOT=${PROJECT_SOURCE_DIR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${VELVIK_HOST_TOOLS_DIR}/make_images)
set(VELVIK_MAKE_IMAGES ${VELVIK_HOST_TOOLS_DIR}/make_images)
set(VELVIK_MAKE_IMAGES_DEPENDS velvik_host_tools ${VELVIK_MAKE_IMAGES})

# Programs written for Windows (Velvik::windows): the system's windows.h and mingw-w64's own
# entry, which calls a program's WinMain; the libraries such programs link. The same target
# on Linux is the layer's headers and its WinMain entry.
add_library(velvik_windows INTERFACE)
target_link_libraries(velvik_windows INTERFACE OpenGL::GL OpenGL::GLU comctl32 gdi32 user32 winmm)
add_library(Velvik::windows ALIAS velvik_windows)
