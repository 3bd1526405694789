# Compiles one case of format_mismatch.cpp (cmake -DCOMPILER=... -DINCLUDE=...
# -DSOURCE=... -DCASE=N -P this file). Case 0 must compile; every other must
# not, and the compiler's output must hold the message the line after the
# case's own names ("// expect: ..."), so that it fails for that reason.
execute_process(
  COMMAND ${COMPILER} -std=c++20 -fsyntax-only -DCASE=${CASE} -I${INCLUDE} ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(CASE EQUAL 0)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the file without a case does not compile:\n${output}")
  endif()
  return()
endif()
file(READ ${SOURCE} source)
string(REGEX MATCH "CASE == ${CASE}\n[^\n]*\n *// expect: ([^\n]*)" found "${source}")
if(NOT found)
  message(FATAL_ERROR "case ${CASE} has no \"// expect:\" line")
endif()
set(expected "${CMAKE_MATCH_1}")
if(result EQUAL 0)
  message(FATAL_ERROR "case ${CASE} compiles; it should fail with: ${expected}")
endif()
string(FIND "${output}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "case ${CASE} fails, but without \"${expected}\":\n${output}")
endif()
