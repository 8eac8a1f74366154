# What `cmake --install` puts under the prefix, and the Debian package of it (cpack -G DEB):
#   lib/                the framework and the platform layer (static), the CMake package
#                       (lib/cmake/Velvik) and the pkg-config file (lib/pkgconfig/velvik.pc)
#   include/            velvik/ and the public headers of platform/
#   bin/velvik-demo     runs the demo in the folder of its images, which it reads from its
#                       working directory: share/velvik/demo (the program: libexec/velvik)
#   share/doc/velvik/   the example's source with a CMakeLists.txt, and how to build it
include(CMakePackageConfigHelpers)

set(VELVIK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velvik)
set(VELVIK_DEMO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velvik/demo)
set(VELVIK_DEMO_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velvik)
set(VELVIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velvik)

# ---- the libraries, their headers and the CMake package ----
set_target_properties(velvik_platform PROPERTIES EXPORT_NAME platform)
install(TARGETS velvik velvik_platform EXPORT VelvikTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/velvik/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velvik
        FILES_MATCHING PATTERN "*.h")
# The layer's public side: platform/win32.h and the headers it includes. The rest of
# platform/ (object records, readers, test hooks) stays inside the library.
foreach(header types.h user32.h user32/child_windows.h gdi32.h gdi32/bitmap.h gdi32/font.h gdi32/blit.h
               gdi32/region.h opengl32.h opengl32/font_outlines.h kernel32.h comctl32.h win32.h)
  get_filename_component(subdir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/platform/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/platform/${subdir})
endforeach()

install(EXPORT VelvikTargets NAMESPACE Velvik:: DESTINATION ${VELVIK_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VelvikConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VelvikConfig.cmake INSTALL_DESTINATION ${VELVIK_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelvikConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelvikConfig.cmake ${PROJECT_BINARY_DIR}/VelvikConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/FindPixman.cmake
        DESTINATION ${VELVIK_CMAKE_DIR})

# pkg-config: the prefix is found from the file's own place, so the tree can move.
file(RELATIVE_PATH VELVIK_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
configure_file(${PROJECT_SOURCE_DIR}/cmake/velvik.pc.in ${PROJECT_BINARY_DIR}/velvik.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velvik.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# ---- the demo ----
install(TARGETS velvik-demo RUNTIME DESTINATION ${VELVIK_DEMO_PROGRAM_DIR})
install(FILES ${VELVIK_DEMO_IMAGES} DESTINATION ${VELVIK_DEMO_DATA_DIR})
file(RELATIVE_PATH VELVIK_DEMO_DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${VELVIK_DEMO_DATA_DIR})
file(RELATIVE_PATH VELVIK_DEMO_PROGRAM_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${VELVIK_DEMO_PROGRAM_DIR})
configure_file(${PROJECT_SOURCE_DIR}/cmake/velvik-demo.sh.in ${PROJECT_BINARY_DIR}/velvik-demo.sh @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/velvik-demo.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME velvik-demo)

# ---- the example ----
# The examples' sources, and the pictures the build generated for them (examples/CMakeLists.txt
# copies these beside the programs when the folder is built on its own).
install(FILES ${PROJECT_SOURCE_DIR}/examples/image_buttons.cpp ${PROJECT_SOURCE_DIR}/examples/lit_cube.cpp
              ${PROJECT_SOURCE_DIR}/examples/fountain.cpp ${PROJECT_SOURCE_DIR}/examples/mouse_view.cpp
              ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt ${PROJECT_SOURCE_DIR}/examples/README.md
              ${PROJECT_BINARY_DIR}/examples/crate.bmp ${PROJECT_BINARY_DIR}/examples/fountain.tga
        DESTINATION ${VELVIK_DOC_DIR}/examples)

# ---- the Debian package ----
set(CPACK_PACKAGE_NAME velvik)
set(CPACK_PACKAGE_VENDOR "Velvik")
set(CPACK_PACKAGE_CONTACT "Velvik developers <velvik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small OpenGL framework (window, input, textures, text, particles) and its demo")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The libraries the demo runs with, as this Debian release names and versions them...
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ...and what building a program on the framework needs: the libraries' headers and the
# pkg-config files and CMake packages that find them.
# The demo's start-up question is a message box drawn with the X server's core fonts, which
# a local X server (Xvfb among them) finds in xfonts-base.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-dev, libgl-dev, libglu1-mesa-dev, libgl1-mesa-dri, libfreetype-dev, libfontconfig-dev, libpixman-1-dev, pkg-config, xfonts-base")
set(CPACK_PACKAGE_DESCRIPTION "Velvik keeps one main window with its OpenGL context, keyboard and mouse state, \
a mouse-driven view, BMP and TGA textures, outline-font text, a particle generator and shaped image buttons. \
The package holds the static libraries, their headers, a CMake package (find_package(Velvik)), a pkg-config \
file (velvik), the demo velvik-demo and an example program.")
include(CPack)
