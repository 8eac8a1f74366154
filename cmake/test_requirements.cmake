# What the tests and the benchmarks need beyond the framework's own packages. A build
# without them stops here with one message that names everything missing and the two ways
# on, instead of an error about some target deep in tests/.
set(velvik_missing)
set(velvik_missing_for)
if(VELVIK_TESTS)
  if(WIN32)
    # The Windows build compiles GoogleTest from Debian's sources (tests/windows).
    set(VELVIK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    if(NOT EXISTS ${VELVIK_GTEST_SOURCE}/CMakeLists.txt)
      list(APPEND velvik_missing "GoogleTest's sources in ${VELVIK_GTEST_SOURCE} (Debian: googletest)")
    endif()
  else()
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      list(APPEND velvik_missing "GoogleTest (Debian: libgtest-dev)")
    endif()
    foreach(part Xtst:libxtst-dev Xss:libxss-dev Xext:libxext-dev)
      string(REPLACE ":" ";" part ${part})
      list(GET part 0 lib)
      list(GET part 1 deb)
      if(NOT X11_${lib}_FOUND)
        list(APPEND velvik_missing "X11's ${lib} library and headers (Debian: ${deb})")
      endif()
    endforeach()
    # The programs the tests run their X servers and input with.
    foreach(part Xvfb:xvfb xdotool:xdotool)
      string(REPLACE ":" ";" part ${part})
      list(GET part 0 program)
      list(GET part 1 deb)
      find_program(VELVIK_PROGRAM_${program} ${program})
      if(NOT VELVIK_PROGRAM_${program})
        list(APPEND velvik_missing "the program ${program} (Debian: ${deb})")
      endif()
    endforeach()
  endif()
  if(velvik_missing)
    list(APPEND velvik_missing_for "the tests (VELVIK_TESTS)")
  endif()
endif()
if(VELVIK_BENCH AND NOT WIN32)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    list(APPEND velvik_missing "Google Benchmark (Debian: libbenchmark-dev)")
    list(APPEND velvik_missing_for "the benchmarks (VELVIK_BENCH)")
  endif()
endif()
if(velvik_missing)
  list(JOIN velvik_missing "\n    " missing)
  list(JOIN velvik_missing_for " and " options)
  set(offs)
  foreach(option VELVIK_TESTS VELVIK_BENCH)
    if(velvik_missing_for MATCHES ${option})
      string(APPEND offs " -D${option}=OFF")
    endif()
  endforeach()
  message(FATAL_ERROR
    "The build of this tree has ${options} on by default; they need what this system lacks:\n"
    "    ${missing}\n"
    "Two ways on:\n"
    "  - install everything the tests and the benchmarks need (Debian 12 and 13):\n"
    "      bash scripts/install-deps.sh\n"
    "  - or build without them (the framework, the demo and the examples need only what\n"
    "    `bash scripts/install-deps.sh --framework` installs):\n"
    "      cmake -S ${PROJECT_SOURCE_DIR} -B ${PROJECT_BINARY_DIR}${offs}\n")
endif()
