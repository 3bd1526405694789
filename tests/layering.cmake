# Which library may include which, beyond what linking PRIVATE already
# refuses: the outputs (the printed reports and the site) read the models,
# never the records, though the models' headers bring the records' types
# along; and only the console, the shell and the printed reports, which
# write to the printer stream, include the console.
file(GLOB_RECURSE outputs ${SOURCE_DIR}/src/site/* ${SOURCE_DIR}/src/reports/*)
file(GLOB_RECURSE everything ${SOURCE_DIR}/src/* ${SOURCE_DIR}/tools/*)
set(wrong "")
foreach(file ${outputs})
  file(STRINGS ${file} lines REGEX "^#include \"data/")
  if(lines)
    list(APPEND wrong "${file}: ${lines}")
  endif()
endforeach()
foreach(file ${everything})
  if(file MATCHES "/src/(console|shell|reports)/")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^#include \"console/")
  if(lines)
    list(APPEND wrong "${file}: ${lines}")
  endif()
endforeach()
if(wrong)
  list(JOIN wrong "\n" shown)
  message(FATAL_ERROR "includes across the layers:\n${shown}")
endif()
