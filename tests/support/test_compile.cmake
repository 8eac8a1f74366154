# How the test programs are compiled, in both builds (tests/ and tests/windows/).
#
# velvik_test_compile(<target> PCH | REUSE <owner>)
#   PCH    <target> precompiles the headers every test program includes: GoogleTest and the
#          standard library's most used ones
#   REUSE  <target> reuses <owner>'s precompiled headers (the compile options must be the
#          same: both are set here)
# Parsing GoogleTest's headers is about a quarter of a test file's compile. Test programs
# carry line tables only (-g1) where the build type asks for debug information without
# asking to debug (RelWithDebInfo): enough for backtraces and the sanitizers' reports, and
# a third of the compile of full debug information. The framework keeps its full debug
# information.
function(velvik_test_compile target)
  cmake_parse_arguments(C "PCH" "REUSE" "" ${ARGN})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  if(C_PCH)
    target_precompile_headers(${target} PRIVATE
      <gtest/gtest.h> <algorithm> <chrono> <cmath> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
      <functional> <sstream> <string> <thread> <vector>)
  elseif(C_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${C_REUSE})
  endif()
endfunction()
