# The browser build: the same libraries as the desktop's, as targets of the same names, from the
# WebAssembly builds that tools/install-deps-web.sh makes of Debian's source packages, and from
# emscripten itself (WebGL 2 for OpenGL ES 3, Web Audio behind OpenAL).
set(LIFTYARD_WEB_DEPS "${PROJECT_SOURCE_DIR}/.cache/web-deps" CACHE PATH "Folder made by tools/install-deps-web.sh")
set(web_prefix "${LIFTYARD_WEB_DEPS}/prefix")
if(NOT EXISTS "${web_prefix}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${web_prefix}: run tools/install-deps-web.sh (make web does)")
endif()

function(liftyard_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  if(arg_INCLUDE)
    target_include_directories(${name} INTERFACE ${arg_INCLUDE})
  endif()
  foreach(lib ${arg_LIBS})
    target_link_libraries(${name} INTERFACE "${web_prefix}/lib/${lib}")
  endforeach()
  if(arg_OPTIONS)
    target_link_options(${name} INTERFACE ${arg_OPTIONS})
  endif()
endfunction()

liftyard_web_library(PkgConfig::SDL2 INCLUDE "${web_prefix}/include/SDL2" "${web_prefix}/include" LIBS libSDL2.a)
liftyard_web_library(PkgConfig::BULLET INCLUDE "${web_prefix}/include/bullet"
  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
liftyard_web_library(PkgConfig::SQLITE INCLUDE "${web_prefix}/include" LIBS libsqlite3.a OPTIONS -lidbfs.js)
liftyard_web_library(PkgConfig::PNG INCLUDE "${web_prefix}/include" LIBS libpng16.a libz.a)
liftyard_web_library(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
liftyard_web_library(PkgConfig::EGL OPTIONS -lEGL)
liftyard_web_library(PkgConfig::OPENAL OPTIONS -lopenal)

# Header-only libraries: Debian's copies, seen through a folder of their own so that the rest of
# /usr/include (the desktop's C library) stays out of the WebAssembly build.
set(header_root "${LIFTYARD_WEB_DEPS}/headers")
foreach(dir nlohmann glm CLI stb)
  if(NOT EXISTS "${header_root}/${dir}")
    file(MAKE_DIRECTORY "${header_root}")
    file(CREATE_LINK "/usr/include/${dir}" "${header_root}/${dir}" SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${header_root}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${header_root}")
add_library(stb INTERFACE IMPORTED)
