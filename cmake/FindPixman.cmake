# Finds the pixman library through pkg-config (pixman-1).
#   Pixman_FOUND, Pixman_VERSION, and the imported target Pixman::Pixman.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_PIXMAN QUIET pixman-1)
endif()
find_path(Pixman_INCLUDE_DIR pixman.h HINTS ${PC_PIXMAN_INCLUDE_DIRS} PATH_SUFFIXES pixman-1)
find_library(Pixman_LIBRARY NAMES pixman-1 HINTS ${PC_PIXMAN_LIBRARY_DIRS})
set(Pixman_VERSION ${PC_PIXMAN_VERSION})
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Pixman REQUIRED_VARS Pixman_LIBRARY Pixman_INCLUDE_DIR VERSION_VAR Pixman_VERSION)
if(Pixman_FOUND AND NOT TARGET Pixman::Pixman)
  add_library(Pixman::Pixman UNKNOWN IMPORTED)
  set_target_properties(Pixman::Pixman PROPERTIES
    IMPORTED_LOCATION "${Pixman_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${Pixman_INCLUDE_DIR}")
endif()
mark_as_advanced(Pixman_INCLUDE_DIR Pixman_LIBRARY)
