# Read by cpack for each generator. The Debian package installs under /usr, with the
# libraries in the multiarch folder that GNUInstallDirs chose when the tree was configured
# for that prefix: a tree configured for another prefix would put them in /usr/lib.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_VELVIK_CONFIGURED_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian package is made from a build configured for /usr "
                      "(this one is for ${CPACK_VELVIK_CONFIGURED_PREFIX}, libraries in "
                      "${CPACK_VELVIK_LIBDIR}): cmake -DCMAKE_INSTALL_PREFIX=/usr <build dir>")
endif()
