# Windows reads whether a program is DPI-aware from its manifest before the program runs.
# Programs here say it by linking one of two libraries, on both systems alike:
#   Velvik::dpi_aware              aware of the system's DPI (pkg-config: velvik-dpi-aware)
#   Velvik::dpi_aware_per_monitor  aware of each monitor's (velvik-dpi-aware-per-monitor)
# On Windows each is that manifest, as a resource object (resource 1 of type RT_MANIFEST: a
# program with a manifest of its own writes the setting into it instead); on Linux it is an
# object that tells the layer the same. Both are object files, linked whole.
foreach(kind system per_monitor)
  if(kind STREQUAL "system")
    set(target velvik_dpi_aware)
    set(awareness 1)
  else()
    set(target velvik_dpi_aware_per_monitor)
    set(awareness 2)
  endif()
  if(WIN32)
    set(VELVIK_MANIFEST_FILE ${PROJECT_SOURCE_DIR}/cmake/dpi-aware/${kind}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/dpi-aware/manifest.rc.in ${PROJECT_BINARY_DIR}/dpi-aware/${target}.rc
                   @ONLY)
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/dpi-aware/${target}.rc)
    set_source_files_properties(${PROJECT_BINARY_DIR}/dpi-aware/${target}.rc PROPERTIES OBJECT_DEPENDS
                                ${VELVIK_MANIFEST_FILE})
  else()
    add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/cmake/dpi-aware/dpi_aware.c)
    target_compile_definitions(${target} PRIVATE VELVIK_DPI_AWARENESS=${awareness})
  endif()
  string(REPLACE "velvik_" "" export_name ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  add_library(Velvik::${export_name} ALIAS ${target})
endforeach()
