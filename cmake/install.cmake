# What `cmake --install` puts under the prefix, and the Debian package of it (cpack -G DEB).
# <libdir> is GNUInstallDirs' CMAKE_INSTALL_LIBDIR: lib/<multiarch> (lib/x86_64-linux-gnu)
# for the prefix /usr on Debian, lib elsewhere (and on Windows).
#   <libdir>/             libvelvik.a (and on Linux libvelvik_platform.a, the layer, and
#                         libvelvik_winmain.a, the WinMain entry), static; the CMake package
#                         (<libdir>/cmake/Velvik) and the pkg-config files velvik and
#                         velvik-windows (<libdir>/pkgconfig)
#   include/velvik/       the framework's headers, and in include/velvik/platform/ the public
#                         headers of the Win32-shaped layer (on Windows: win32.h, which
#                         includes the system's headers), with in platform/windows/ the
#                         windows.h, commctrl.h, mmsystem.h, tchar.h and GL/wglext.h that
#                         programs written for Windows opt into (Velvik::windows,
#                         velvik-windows); nothing at a generic top level
#   share/doc/velvik/     copyright, the README and the guide to writing programs with the
#                         samples it quotes (guide/), the examples' sources with their
#                         CMakeLists.txt (examples/)
# Linux:
#   share/velvik/lsan.supp  LeakSanitizer suppressions for the system libraries' leaks
#   bin/velvik-demo       runs the demo in the folder of its images, which it reads from its
#                         working directory: share/velvik/demo (the program: libexec/velvik)
#   share/man/man6/       velvik-demo's manual page; changelog.gz beside the copyright
# Windows:
#   bin/velvik-demo.exe   the demo with its five images beside it: started from Explorer a
#                         program's working directory is its own folder
include(CMakePackageConfigHelpers)

set(VELVIK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velvik)
set(VELVIK_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velvik)
set(VELVIK_DEMO_DATA_DIR ${VELVIK_DATA_DIR}/demo)
set(VELVIK_DEMO_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velvik)
set(VELVIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velvik)

# velvik_gzip(<file in the source tree> <destination>): installs <file>.gz, compressed as
# Debian wants documents (gzip -9n: best compression, no name or time in the header).
function(velvik_gzip source destination)
  get_filename_component(name ${source} NAME)
  set(out ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
  add_custom_command(OUTPUT ${out}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${PROJECT_SOURCE_DIR}/${source} ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  add_custom_target(velvik_gzip_${name} ALL DEPENDS ${out})
  install(FILES ${out} DESTINATION ${destination})
endfunction()

# ---- the libraries, their headers and the CMake package ----
set_target_properties(velvik_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(velvik_windows PROPERTIES EXPORT_NAME windows)
set(velvik_libraries velvik velvik_platform velvik_windows)
if(NOT WIN32)
  set_target_properties(velvik_winmain PROPERTIES EXPORT_NAME winmain)
  list(APPEND velvik_libraries velvik_winmain)
endif()
install(TARGETS ${velvik_libraries} EXPORT VelvikTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The stand-ins for a DPI-aware program's manifest (cmake/dpi_aware.cmake): object files in
# <libdir>/velvik, named in VelvikConfig.cmake's Velvik::dpi_aware and
# Velvik::dpi_aware_per_monitor and in pkg-config's velvik-dpi-aware and
# velvik-dpi-aware-per-monitor.
foreach(kind dpi_aware dpi_aware_per_monitor)
  string(REPLACE "_" "-" file ${kind})
  install(FILES $<TARGET_OBJECTS:velvik_${kind}> DESTINATION ${CMAKE_INSTALL_LIBDIR}/velvik RENAME ${file}.o)
  set(VELVIK_PC_NAME velvik-${file})
  set(VELVIK_PC_OBJECT ${file}.o)
  if(kind STREQUAL "dpi_aware")
    set(VELVIK_PC_DESCRIPTION "Declares a Velvik program aware of the system's DPI, as a Windows manifest does")
  else()
    set(VELVIK_PC_DESCRIPTION "Declares a Velvik program aware of each monitor's DPI, as a Windows manifest does")
  endif()
  file(RELATIVE_PATH VELVIK_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" VELVIK_PC_PREFIX "${VELVIK_PC_PREFIX}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/velvik-dpi-aware.pc.in ${PROJECT_BINARY_DIR}/velvik-${file}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/velvik-${file}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
# The framework's headers (velvik/platform/ of the source tree only forwards to platform/).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/velvik/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velvik
        FILES_MATCHING PATTERN "*.h" PATTERN platform EXCLUDE)
# The layer's public side, in include/velvik/platform/, where the framework's headers find
# it as <velvik/platform/win32.h>: on Linux win32.h, the Win32 headers of windows/ and the
# headers they include (the rest of platform/, object records, readers and test hooks, stays
# inside the library); on Windows win32.h alone, over the system's headers.
if(WIN32)
  set(velvik_layer_headers win32.h)
else()
  set(velvik_layer_headers types.h user32.h user32/child_windows.h gdi32.h gdi32/bitmap.h gdi32/font.h
      gdi32/blit.h gdi32/region.h opengl32.h opengl32/font_outlines.h opengl32/wgl_arb.h kernel32.h comctl32.h winmm.h unsuffixed.h
      win32.h windows/windows.h windows/commctrl.h windows/mmsystem.h windows/tchar.h windows/GL/wglext.h)
endif()
foreach(header ${velvik_layer_headers})
  get_filename_component(subdir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/platform/${header}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/velvik/platform/${subdir})
endforeach()

install(EXPORT VelvikTargets NAMESPACE Velvik:: DESTINATION ${VELVIK_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VelvikConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VelvikConfig.cmake INSTALL_DESTINATION ${VELVIK_CMAKE_DIR}
                              PATH_VARS VELVIK_DATA_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelvikConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelvikConfig.cmake ${PROJECT_BINARY_DIR}/VelvikConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/FindPixman.cmake
        DESTINATION ${VELVIK_CMAKE_DIR})

# pkg-config: the prefix is found from the file's own place, so the tree can move.
# velvik-windows is Velvik::windows: on Linux the layer's Win32 headers and the WinMain
# entry (the layer is C++: a C program links the C++ library too); on Windows the system's
# headers and libraries, and mingw-w64's own entry.
if(WIN32)
  # mingw-w64 has no .pc files for the system's libraries: they are named in Libs.
  set(VELVIK_PC_REQUIRES "")
  set(VELVIK_PC_LIBS "-lvelvik -lglu32 -lopengl32 -lcomctl32 -lgdi32 -luser32")
  set(VELVIK_WINDOWS_PC_CFLAGS "")
  set(VELVIK_WINDOWS_PC_LIBS "-lglu32 -lopengl32 -lcomctl32 -lgdi32 -luser32 -lwinmm")
else()
  set(VELVIK_PC_REQUIRES "gl glu sdl2 freetype2 fontconfig pixman-1 x11")
  set(VELVIK_PC_LIBS "-lvelvik -lvelvik_platform -ldl")
  set(VELVIK_WINDOWS_PC_CFLAGS "-I\${includedir}/velvik/platform/windows")
  set(VELVIK_WINDOWS_PC_LIBS "-L\${libdir} -lvelvik_winmain -lvelvik_platform -ldl -lstdc++ -lm")
endif()
file(RELATIVE_PATH VELVIK_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VELVIK_PC_PREFIX "${VELVIK_PC_PREFIX}")
foreach(pc velvik velvik-windows)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# Leak suppressions for programs on the framework built with AddressSanitizer; the tests
# use the same file.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lsan.supp DESTINATION ${VELVIK_DATA_DIR})

# ---- the demo ----
if(TARGET velvik-demo AND WIN32)
  install(TARGETS velvik-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${VELVIK_DEMO_IMAGES} DESTINATION ${CMAKE_INSTALL_BINDIR})
elseif(TARGET velvik-demo)
  install(TARGETS velvik-demo RUNTIME DESTINATION ${VELVIK_DEMO_PROGRAM_DIR})
  install(FILES ${VELVIK_DEMO_IMAGES} DESTINATION ${VELVIK_DEMO_DATA_DIR})
  file(RELATIVE_PATH VELVIK_DEMO_DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${VELVIK_DEMO_DATA_DIR})
  file(RELATIVE_PATH VELVIK_DEMO_PROGRAM_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${VELVIK_DEMO_PROGRAM_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/velvik-demo.sh.in ${PROJECT_BINARY_DIR}/velvik-demo.sh @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/velvik-demo.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME velvik-demo)
  velvik_gzip(packaging/velvik-demo.6 ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# ---- the documents ----
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${VELVIK_DOC_DIR})
if(NOT WIN32)
  velvik_gzip(packaging/changelog ${VELVIK_DOC_DIR})
endif()

# The examples: their sources, CMakeLists.txt and guide, as a project of their own, with the
# pictures the build generated for them (examples/CMakeLists.txt copies these beside the
# programs when the folder is built on its own).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${VELVIK_DOC_DIR}/examples
        FILES_MATCHING PATTERN "*.cpp" PATTERN "*.h" PATTERN "CMakeLists.txt" PATTERN "*.md")
# The guide and its samples, beside the examples it links to (../examples).
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.md ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${VELVIK_DOC_DIR}/guide)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/samples DESTINATION ${VELVIK_DOC_DIR}/guide)
if(TARGET velvik_example_images)
  install(FILES ${PROJECT_BINARY_DIR}/examples/crate.bmp ${PROJECT_BINARY_DIR}/examples/fountain.tga
          DESTINATION ${VELVIK_DOC_DIR}/examples)
endif()

# ---- the Debian package (the Linux build of this tree of its own only) ----
if(PROJECT_IS_TOP_LEVEL AND NOT WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/package.cmake)
endif()
