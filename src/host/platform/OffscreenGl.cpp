/*
 * Makes one surfaceless EGL context with a renderer on it at the first request, then hands the
 * same pair to later callers. A request goes through offscreenRenderer to the one
 * OffscreenContext, which opens itself on demand and remembers either the renderer or the reason
 * it failed.
 */
#include "host/platform/OffscreenGl.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <memory>

#include "host/render/Renderer.h"

namespace ly {

namespace {
class OffscreenContext {
 public:
  Renderer* get(std::string* error) {
    // The context is made current again on each request, since another one may have been bound on
    // this thread since the last.
    if (renderer_) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
      return renderer_.get();
    }
    // A recorded failure stops further attempts: later calls get the same message without running
    // open() again.
    if (!failure_.empty() || !open()) {
      if (error) *error = failure_;
      return nullptr;
    }
    return renderer_.get();
  }

 private:
  bool fail(std::string why) {
    failure_ = std::move(why);
    return false;
  }

  bool open() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
      return fail("EGL offers no surfaceless platform (Mesa's EGL_MESA_platform_surfaceless)");
    display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
      display_ = EGL_NO_DISPLAY;
      return fail("cannot open the surfaceless EGL display");
    }
    // EGL's default API is OpenGL ES, so this must come before the context is created.
    if (!eglBindAPI(EGL_OPENGL_API)) return fail("EGL cannot bind desktop OpenGL");
    // Without a surface type EGL looks for window configurations, so pbuffer is asked for though
    // no surface is made.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count < 1)
      return fail("EGL has no OpenGL configuration");
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
    if (context_ == EGL_NO_CONTEXT) return fail("EGL cannot make an OpenGL 3.3 core context");
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
      return fail("EGL cannot make the off-screen context current");
    auto renderer = std::make_unique<Renderer>();
    std::string why;
    if (!renderer->init(&why)) return fail("the renderer cannot start: " + why);
    // Stored only after init succeeds, so get() never returns a half-started renderer.
    renderer_ = std::move(renderer);
    return true;
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  std::unique_ptr<Renderer> renderer_;
  std::string failure_;
};
}  // namespace

Renderer* offscreenRenderer(std::string* error) {
  // Kept until the process ends: tearing the driver down at exit leaves pieces of it that leak
  // checkers can no longer trace.
  static OffscreenContext* context = new OffscreenContext;
  return context->get(error);
}

}  // namespace ly
