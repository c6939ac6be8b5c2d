#include "host/ui/UiOverlay.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/ui/UiDrawList.h"
#include "host/ui/UiSystem.h"

#include "host/render/Gl.h"
#include "host/render/Shaders.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include <cstdint>
#else
// Last: Xlib's macros (None, Bool) would break the game's headers.
#include <epoxy/egl.h>
#include <epoxy/glx.h>
#endif

namespace ly {

namespace {

// Bodies after the version line that suits the context (desktop GL or the browser's GLES 3).
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aUvMode;
layout(location = 5) in vec4 aEffect;
layout(location = 6) in vec4 aRimColor;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor;
out vec3 vUvMode;
out vec4 vEffect;
out vec4 vRimColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vLocal = aLocal;
  vShape = aShape;
  vColor = aColor;
  vUvMode = aUvMode;
  vEffect = aEffect;
  vRimColor = aRimColor;
}
)";

// Shapes are signed distances to a rounded box (a ring is a band around its edge), so edges stay
// smooth at every size and turn without any bitmap. A plate draws its rim and its soft drop shadow
// in the same quad, so each pixel is shaded once however styled the plate.
// aUvMode: a glyph's atlas point and whether it is a glyph. aEffect: rim width, shadow drop, blur
// and alpha, in pixels along the shape's own axes.
const char* kFragmentShader = R"(
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
in vec3 vUvMode;
in vec4 vEffect;
in vec4 vRimColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
float roundedBox(vec2 p) {
  vec2 q = abs(p) - vShape.xy + vShape.z;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
}
void main() {
  if (vUvMode.z > 0.5) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUvMode.xy).r);
    return;
  }
  float d = roundedBox(vLocal);
  if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
  vec3 rgb = mix(vColor.rgb, vRimColor.rgb, vRimColor.a * clamp(d + vEffect.x + 0.5, 0.0, 1.0));
  float a = vColor.a * clamp(0.5 - d, 0.0, 1.0);
  if (vEffect.w > 0.0 && a < 1.0) {
    float shadow = vEffect.w * clamp(0.5 - roundedBox(vLocal + vec2(0.0, vEffect.y)) / max(vEffect.z, 1.0), 0.0, 1.0);
    float under = shadow * (1.0 - a);
    rgb *= a / max(a + under, 1e-4);
    a += under;
  }
  fragColor = vec4(rgb, a);
}
)";

struct Vertex {
  float position[2];
  float local[2];
  float shape[4];
  float color[4];
  float uvMode[3];
  float effect[4];
  float rimColor[4];
};

// The current GL context (EGL, GLX or the page's WebGL), or nullptr.
const void* currentContext() {
#ifdef __EMSCRIPTEN__
  return reinterpret_cast<const void*>(static_cast<intptr_t>(emscripten_webgl_get_current_context()));
#else
  if (epoxy_has_egl())
    if (EGLContext c = eglGetCurrentContext(); c != EGL_NO_CONTEXT) return c;
  return glXGetCurrentContext();
#endif
}

}  // namespace

class UiGl {
 public:
  UiGl() : context_(currentContext()) {
    std::string error;
    program_ = buildProgram(kVertexShader, kFragmentShader, &error);
    if (!program_) Log::error("ui", "the UI's shaders do not build: " + error);
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    atlasUniform_ = glGetUniformLocation(program_, "uAtlas");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const int sizes[] = {2, 2, 4, 4, 3, 4, 4};
    size_t offset = 0;
    for (GLuint i = 0; i < 7; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
      offset += sizes[i] * sizeof(float);
    }
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // GL objects belong to the context they were made in.
  const void* context() const { return context_; }
  ~UiGl() {
    if (currentContext() != context_) return;  // that context went first, and its objects with it
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }

  void draw(const std::vector<UiQuad>& quads, const GlyphAtlas& atlas, int width, int height) {
    vertices_.clear();
    for (const UiQuad& q : quads) addQuad(q);
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    if (uploaded_ != atlas.version()) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                      atlas.pixels().data());
      uploaded_ = atlas.version();
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(atlasUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }

 private:
  void addQuad(const UiQuad& q) {
    float hx = glm::length(q.axisX), hy = glm::length(q.axisY);
    if (hx <= 0.f || hy <= 0.f) return;
    // Shapes get room outside their edge for the smoothing, and below it for a shadow.
    // Shapes get room outside their edge for the smoothing, and for a shadow mostly below it.
    float blur = q.shadowAlpha > 0.f ? q.shadowBlur * 0.5f : 0.f, drop = q.shadowAlpha > 0.f ? q.shadowDrop : 0.f;
    float smooth = q.glyph ? 0.f : 1.f;
    float side = hx + smooth + blur, top = hy + smooth + std::max(0.f, blur - drop), bottom = hy + smooth + drop + blur;
    Vec2 ux = q.axisX / hx, uy = q.axisY / hy;
    const Vec2 signs[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (Vec2 s : signs) {
      Vertex v{};
      Vec2 local(s.x * side, s.y > 0.f ? top : -bottom);
      Vec2 p = q.center + ux * local.x + uy * local.y;
      v.position[0] = p.x;
      v.position[1] = p.y;
      v.local[0] = local.x;
      v.local[1] = local.y;
      v.shape[0] = hx;
      v.shape[1] = hy;
      v.shape[2] = std::min(q.radius, std::min(hx, hy));
      v.shape[3] = q.ring;
      // The bevel: lit from the top edge, shadowed toward the bottom, the middle exactly as given
      // (a channel near white or black takes only the step it has room for on both sides).
      for (int i = 0; i < 3; ++i) {
        float c = std::clamp(q.color[i], 0.f, 1.f);
        float step = std::min({std::abs(q.shade) * c, 1.f - c, c});
        v.color[i] = c + (q.shade < 0.f ? -step : step) * local.y / hy;
      }
      v.color[3] = q.color[3];
      // Atlas rows run downward, screen y upward.
      v.uvMode[0] = s.x < 0 ? q.uvMin.x : q.uvMax.x;
      v.uvMode[1] = s.y < 0 ? q.uvMax.y : q.uvMin.y;
      v.uvMode[2] = q.glyph ? 1.f : 0.f;
      v.effect[0] = q.rimWidth;
      v.effect[1] = q.shadowDrop;
      v.effect[2] = q.shadowBlur;
      v.effect[3] = q.shadowAlpha;
      for (int i = 0; i < 4; ++i) v.rimColor[i] = q.rimColor[i];
      vertices_.push_back(v);
    }
  }

  const void* context_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  GLint screenUniform_ = -1, atlasUniform_ = -1;
  uint64_t uploaded_ = 0;
  std::vector<Vertex> vertices_;
};

UiOverlay::UiOverlay(UiSystem& ui) : ui_(ui), atlas_(std::make_unique<GlyphAtlas>()) {}
UiOverlay::~UiOverlay() = default;

void UiOverlay::drawOverlay(int framebufferWidth, int framebufferHeight) {
  if (framebufferWidth <= 0 || framebufferHeight <= 0) return;
  ui_.setScreenSize(Vec2(framebufferWidth, framebufferHeight));
  const void* context = currentContext();
  if (!context) return;
  if (!gl_ || gl_->context() != context) gl_ = std::make_unique<UiGl>();
  gl_->draw(buildUiDrawList(ui_, *atlas_), *atlas_, framebufferWidth, framebufferHeight);
}

}  // namespace ly
