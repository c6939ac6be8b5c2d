# Fails, naming each file and header, when a source under ROOT/src includes a third-party header
# outside the host folder that owns that library. Run with: cmake -DROOT=<dir> -P CheckIncludes.cmake
#
# Each rule: a pattern for the included header, then the folders of src/ allowed to include it
# (separated by |).
set(rules
  "SDL"                                  "host/platform"
  "^(bt[A-Z]|Bullet|LinearMath/)"        "host/physics"
  "^(epoxy/|GL/|GLES[0-9]*/|EGL/|KHR/)"  "host/render|host/ui|host/platform"
  "^AL/"                                 "host/audio"
  "^sqlite3"                             "host/store"
  "^png\\.h$"                            "host/render"
)

if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes.cmake: pass -DROOT=<the repository>")
endif()
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/src/*.inc")
list(SORT files)
list(LENGTH rules rule_items)
math(EXPR last_rule "${rule_items} / 2 - 1")
set(found "")
foreach(file ${files})
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  string(REGEX REPLACE "^src/" "" in_src "${file}")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*$" "\\1" header "${line}")
    foreach(i RANGE ${last_rule})
      math(EXPR p "${i} * 2")
      math(EXPR a "${i} * 2 + 1")
      list(GET rules ${p} pattern)
      list(GET rules ${a} allowed)
      if(NOT header MATCHES "${pattern}")
        continue()
      endif()
      if(NOT in_src MATCHES "^(${allowed})/")
        string(REPLACE "|" ", src/" owners "${allowed}")
        string(APPEND found "\n  ${file} includes <${header}>: only src/${owners} may")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Third-party headers outside their host folder (reach them through src/host/):${found}")
endif()
message(STATUS "Every third-party header is included only by the host folder that owns it")
