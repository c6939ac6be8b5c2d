# Every source file of the game is listed by hand in its folder's CMakeLists.txt, so a folder's
# list says exactly what it builds. A .cpp under src/ that is in no list would otherwise show up
# only as an undefined symbol at link time; liftyard_check_listed_sources names it at configure time.

# liftyard_library(NAME SOURCE...): one static library of the game, from sources of this folder.
function(liftyard_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE ${LIFTYARD_WARNINGS})
  liftyard_listed_sources(${ARGN})
endfunction()

# liftyard_gameplay_library(NAME SOURCE...): a gameplay subsystem's library. The layer tests check
# that every such library, and the app, cannot compile against SDL's or Bullet's headers.
function(liftyard_gameplay_library name)
  liftyard_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY LIFTYARD_GAMEPLAY_LIBRARIES ${name})
endfunction()

# Records sources built by a target made some other way (the game's executable).
function(liftyard_listed_sources)
  set(paths ${ARGN})
  list(TRANSFORM paths PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_property(GLOBAL APPEND PROPERTY LIFTYARD_LISTED_SOURCES ${paths})
endfunction()

function(liftyard_check_listed_sources)
  file(GLOB_RECURSE on_disk CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
  get_property(listed GLOBAL PROPERTY LIFTYARD_LISTED_SOURCES)
  set(unlisted ${on_disk})
  if(listed)
    list(REMOVE_ITEM unlisted ${listed})
  endif()
  set(problems "")
  foreach(file ${unlisted})
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${file}")
    get_filename_component(folder "${rel}" DIRECTORY)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt")
      string(APPEND problems "\n  ${rel} is in no source list: add it to ${folder}/CMakeLists.txt")
    else()
      string(APPEND problems "\n  ${rel} is in no source list: ${folder} has no CMakeLists.txt yet; write one "
        "like src/shell/CMakeLists.txt and add the folder to its parent's CMakeLists.txt")
    endif()
  endforeach()
  set(seen "")
  foreach(file ${listed})
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${file}")
    if(NOT EXISTS "${file}")
      string(APPEND problems "\n  ${rel} is listed but does not exist")
    elseif(file IN_LIST seen)
      string(APPEND problems "\n  ${rel} is in more than one source list")
    endif()
    list(APPEND seen "${file}")
  endforeach()
  if(problems)
    message(FATAL_ERROR "Source lists out of step with src/:${problems}")
  endif()
endfunction()
