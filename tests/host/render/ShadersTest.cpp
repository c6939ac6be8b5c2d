// The renderer's shaders build on desktop GL 3.3 core (the screenshot tests) and on GLES 3, the
// phone backend's API: here in a GLES 3.0 context of Mesa's surfaceless EGL.
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "host/render/Light.h"
#include "host/render/Shaders.h"

namespace ly {
namespace {

TEST(ShadersTest, EveryProgramBuildsOnGles3) {
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    GTEST_SKIP() << "no surfaceless EGL here";
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  ASSERT_NE(display, EGL_NO_DISPLAY);
  ASSERT_TRUE(eglInitialize(display, nullptr, nullptr));
  ASSERT_TRUE(eglBindAPI(EGL_OPENGL_ES_API));
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  ASSERT_TRUE(eglChooseConfig(display, configAttribs, &config, 1, &count) && count == 1);
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  ASSERT_NE(context, EGL_NO_CONTEXT);
  ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context));
  EXPECT_FALSE(epoxy_is_desktop_gl());
  EXPECT_EQ(shaderPrefix().rfind("#version 300 es\n", 0), 0u);

  // The mesh program in the kinds a draw asks for: no shadow, hard, soft; plain and textured; no
  // lamp up to as many as the arrays hold.
  struct Pair {
    const char* label;
    const char* vertex;
    const char* fragment;
    std::string defines;
  };
  const Pair pairs[] = {{"mesh, no shadow, plain, no lamp", kMeshVertexShader, kMeshFragmentShader, meshShaderDefines(0, false, 0)},
                        {"mesh, hard shadow, textured, one lamp", kMeshVertexShader, kMeshFragmentShader, meshShaderDefines(1, true, 1)},
                        {"mesh, soft shadow, textured, every lamp", kMeshVertexShader, kMeshFragmentShader, meshShaderDefines(4, true, Light::kMaxLocalLights)},
                        {"shadow", kShadowVertexShader, kShadowFragmentShader, ""},
                        {"sky", kSkyVertexShader, kSkyFragmentShader, ""}};
  for (const Pair& p : pairs) {
    std::string error;
    unsigned program = buildProgram(p.vertex, p.fragment, &error, p.defines);
    EXPECT_NE(program, 0u) << p.label << ": " << error;
    glDeleteProgram(program);
  }
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, context);
}

}  // namespace
}  // namespace ly
