# Fails, naming each header and the chain of includes, when a component header reaches the JSON
# library: directly or through any header of ours it includes. Components declare their
# registration with host/core/Describe.h; only their sources read and write JSON.
# Run with: cmake -DROOT=<dir> -P CheckComponentHeaders.cmake
#
# A component header is one that declares a class's registration, `static void describe...(TypeBuilder<`.
if(NOT ROOT)
  message(FATAL_ERROR "CheckComponentHeaders.cmake: pass -DROOT=<the repository>")
endif()

# Sets JSON_CHAIN_<header> to the include chain from `header` (relative to src/) to the JSON
# library, or to "none"; each header is walked once.
function(json_chain header)
  if(DEFINED JSON_CHAIN_${header})
    return()
  endif()
  set(JSON_CHAIN_${header} "none" PARENT_SCOPE)
  set(JSON_CHAIN_${header} "none")
  if(NOT EXISTS "${ROOT}/src/${header}")
    return()
  endif()
  file(STRINGS "${ROOT}/src/${header}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(nlohmann/[^>]*)>")
      set(JSON_CHAIN_${header} "<${CMAKE_MATCH_1}>" PARENT_SCOPE)
      return()
    endif()
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(included "${CMAKE_MATCH_1}")
      json_chain("${included}")
      if(NOT JSON_CHAIN_${included} STREQUAL "none")
        set(JSON_CHAIN_${header} "${included} -> ${JSON_CHAIN_${included}}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE headers RELATIVE "${ROOT}/src" "${ROOT}/src/*.h")
list(SORT headers)
set(found "")
foreach(header ${headers})
  file(STRINGS "${ROOT}/src/${header}" registrations REGEX "static void describe[A-Za-z]*\\(TypeBuilder<")
  if(NOT registrations)
    continue()
  endif()
  json_chain("${header}")
  if(NOT JSON_CHAIN_${header} STREQUAL "none")
    string(APPEND found "\n  src/${header} -> ${JSON_CHAIN_${header}}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "Component headers reaching the JSON library (declare describe with host/core/Describe.h; "
                      "read and write JSON in the source):${found}")
endif()
message(STATUS "No component header reaches the JSON library")
