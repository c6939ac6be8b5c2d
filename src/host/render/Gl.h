#pragma once
// OpenGL for the host's render, UI and platform code: libepoxy's loader on the desktop, the
// browser's WebGL 2 (OpenGL ES 3) in the WebAssembly build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace ly {

// True on desktop OpenGL, false on OpenGL ES (the browser's WebGL 2).
inline bool isDesktopGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace ly
