# The Debian package (cpack -G DEB) of what cmake/install.cmake installs, under /usr.
# The library folder is fixed when the tree is configured (GNUInstallDirs), so the package is
# made from a build configured with -DCMAKE_INSTALL_PREFIX=/usr, whose libdir is Debian's
# multiarch one; cmake/package-check.cmake refuses any other when cpack runs.

# Maintainer: -DVELVIK_PACKAGE_MAINTAINER="Name <address>", by default the packager's
# DEBFULLNAME and DEBEMAIL (as dch takes them), else the project's own address.
if(DEFINED ENV{DEBEMAIL} AND "$ENV{DEBEMAIL}" MATCHES "<.+>")
  set(maintainer "$ENV{DEBEMAIL}")
elseif(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(maintainer "Velvik developers <developers@velvik.org>")
endif()
set(VELVIK_PACKAGE_MAINTAINER "${maintainer}" CACHE STRING "Maintainer of the Debian package: Name <address>")

set(CPACK_PACKAGE_NAME velvik)
set(CPACK_PACKAGE_VENDOR "The Velvik developers")
set(CPACK_PACKAGE_CONTACT "${VELVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Executables stripped (the demo); static libraries are left as they are built.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small OpenGL framework over a Win32-shaped layer, and its demo")
# Lines of at most 79 characters: the DEB generator indents them by one and marks empty lines.
set(CPACK_PACKAGE_DESCRIPTION [=[
Velvik keeps one main window with its OpenGL context, the keyboard and
mouse state, a mouse-driven view, geometry helpers, BMP and TGA textures,
outline-font text, a particle generator and shaped image buttons. Programs
use it through Win32-style calls, which a small layer of its own provides
over SDL2, Mesa's OpenGL and GLU, FreeType and fontconfig.

This package holds the static libraries and their headers, a CMake package
(find_package(Velvik)), a pkg-config file (velvik), LeakSanitizer
suppressions for the system libraries' leaks, example programs, a guide to
writing programs, and the demo velvik-demo: three particle waterfalls over a
lit, textured scene.

Programs written for Windows, in C or C++, that include windows.h and start
in WinMain build against the layer by opting into its own Win32 headers
(Velvik::windows, pkg-config velvik-windows), installed in a folder of
their own so that no other software takes this system for Windows.]=])
# The libraries the demo runs with, as this Debian release names and versions them
# (dpkg-shlibdeps)...
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ...and what building a program on the framework needs: the libraries' headers and the
# pkg-config files and CMake packages that find them, and an OpenGL driver to run it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-dev, libgl-dev, libglu1-mesa-dev, libgl1-mesa-dri, libfreetype-dev, libfontconfig-dev, libpixman-1-dev, libx11-dev, pkgconf")
set(CPACK_VELVIK_CONFIGURED_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_VELVIK_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package-check.cmake)
include(CPack)
