// One 1280x720 frame of a lit scene with shadows: 200 meshes (a ground and 199 machines' worth of
// primitives), the sun with its shadow map and four lamps, rendered off-screen with Mesa's
// software GL. Each iteration draws the frame twice: once through the engine (a world tick with
// its render phase) and once by a bare loop that draws the same meshes with the same shaders and
// nothing around it. Goals: engine frame at most 16.7 ms (median), engine / bare at most 1.25.
// The CPU counters add up every thread's time per frame, which a busy machine does not inflate.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <map>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Median.h"
#include "host/core/World.h"
#include "host/platform/OffscreenGl.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/OffscreenFrame.h"
#include "host/render/Primitives.h"
#include "host/render/Quality.h"
#include "host/render/RenderSystem.h"
#include "host/render/Shaders.h"

namespace ly {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kShapes = 6;

struct Scene {
  World world;
  Camera* camera = nullptr;
  Light* sun = nullptr;
  std::vector<Light*> lamps;
  std::vector<MeshRenderer*> meshes;
};

void buildScene(Scene& s) {
  auto& ground = s.world.createObject("Ground").addComponent<MeshRenderer>();
  ground.shape = PrimitiveShape::Plane;
  ground.scale = {80.f, 1.f, 80.f};
  ground.color = Color(120, 150, 100);
  s.meshes.push_back(&ground);
  const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Box, PrimitiveShape::Cylinder,
                                   PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cone};
  for (int i = 0; i < 199; ++i) {
    auto& m = s.world.createObject("Part" + std::to_string(i)).addComponent<MeshRenderer>();
    m.shape = shapes[i % 6];
    m.scale = Vec3(0.8f + 0.1f * static_cast<float>(i % 5));
    m.color = Color(static_cast<uint8_t>(80 + (i * 37) % 170), static_cast<uint8_t>(80 + (i * 53) % 170), 120);
    m.transform().setPosition({-13.f + 2.f * static_cast<float>(i % 14), 0.6f, -2.f + 2.2f * static_cast<float>(i / 14)});
    s.meshes.push_back(&m);
  }
  s.sun = &s.world.createObject("Sun").addComponent<Light>();
  s.sun->lightType = LightType::Directional;
  s.sun->transform().setEuler({35.f, -120.f, 0.f});
  for (int i = 0; i < 4; ++i) {
    Light& lamp = s.world.createObject("Lamp" + std::to_string(i)).addComponent<Light>();
    lamp.color = Color(255, 200, 120);
    lamp.intensity = 2.f;
    lamp.range = 6.f;
    lamp.transform().setPosition({-9.f + 6.f * static_cast<float>(i), 1.5f, -3.f});
    s.lamps.push_back(&lamp);
  }
  s.camera = &s.world.createObject("Camera").addComponent<Camera>();
  s.camera->transform().setPosition({0.f, 9.f, -16.f});
  s.camera->transform().lookAt({0.f, 0.f, 8.f});
}

// The same frame without the engine: fixed matrices and uniforms, raw GL calls.
class BareLoop {
 public:
  explicit BareLoop(const Scene& s) {
    std::string error;
    shadow_ = buildProgram(kShadowVertexShader, kShadowFragmentShader, &error);
    sky_ = buildProgram(kSkyVertexShader, kSkyFragmentShader, &error);
    for (int k = 0; k < kShapes; ++k) {
      MeshData d = makePrimitive(static_cast<PrimitiveShape>(k));
      glGenVertexArrays(1, &vao_[k]);
      glBindVertexArray(vao_[k]);
      glGenBuffers(2, buffers_[k]);
      glBindBuffer(GL_ARRAY_BUFFER, buffers_[k][0]);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[k][1]);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * 4), d.indices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(sizeof(Vec3)));
      count_[k] = static_cast<int>(d.indices.size());
    }
    glGenVertexArrays(1, &emptyVao_);
    viewProj_ = s.camera->projection(float(kWidth) / float(kHeight)) * s.camera->view();
    cameraPos_ = s.camera->transform().position();
    sunDir_ = s.sun->transform().forward();
    for (const Light* l : s.lamps) {
      posRange_.push_back(Vec4(l->transform().position(), l->range));
      Vec4 c = l->color.toFloat();
      colorType_.push_back(Vec4(Vec3(c) * Vec3(c) * l->intensity, 0.f));
      dirCos_.push_back(Vec4(l->transform().forward(), 0.9f));
    }
    // The scene stands still: each mesh's matrices, the lamps that reach it and the near-to-far
    // order are worked out once.
    for (const MeshRenderer* m : s.meshes) {
      Item it{static_cast<int>(m->shape), m->transform().localToWorld() * glm::scale(Mat4(1.f), m->scale), {}, m->color.toFloat(), {}, 0, 0.f};
      it.normal = glm::transpose(glm::inverse(glm::mat3(it.model)));
      Vec3 centre(it.model[3]), extent(0.f);
      for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(it.model[axis])) * 0.5f;
      for (size_t k = 0; k < posRange_.size(); ++k) {
        Vec3 p(posRange_[k]);
        if (glm::distance(p, glm::clamp(p, centre - extent, centre + extent)) < posRange_[k].w)
          it.lights[static_cast<size_t>(it.lightCount++)] = static_cast<int>(k);
      }
      it.depth = glm::distance(cameraPos_, centre);
      items_.push_back(it);
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // The mesh shader as the engine builds it for a draw: the default level's shadow taps, no
    // surface texture, and one program for each number of lamps that reach a mesh.
    const int taps = Quality::levels()[static_cast<size_t>(Quality::defaultLevel())].softShadows ? 4 : 1;
    for (const Item& it : items_)
      if (!mesh_.count(it.lightCount))
        mesh_[it.lightCount] = buildProgram(kMeshVertexShader, kMeshFragmentShader, &error,
                                            meshShaderDefines(taps, false, it.lightCount));
    // The sun's view over the scene, as the engine fits it to the camera.
    Mat4 view = glm::lookAtLH(Vec3(0.f, 0.f, 14.f) - sunDir_ * 110.f, Vec3(0.f, 0.f, 14.f), kUp);
    lightViewProj_ = glm::orthoLH_NO(-30.f, 30.f, -30.f, 30.f, 0.f, 140.f) * view;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
  }
  ~BareLoop() {
    for (int k = 0; k < kShapes; ++k) {
      glDeleteVertexArrays(1, &vao_[k]);
      glDeleteBuffers(2, buffers_[k]);
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    for (auto& [lamps, program] : mesh_) glDeleteProgram(program);
    glDeleteProgram(shadow_);
    glDeleteProgram(sky_);
  }

  void draw(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(shadow_);
    glUniformMatrix4fv(glGetUniformLocation(shadow_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    for (const Item& it : items_) {
      glBindVertexArray(vao_[it.shape]);
      setModel(it);
      glDrawElements(GL_TRIANGLES, count_[it.shape], GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, kWidth, kHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    for (auto& [lamps, program] : mesh_) {
      glUseProgram(program);
      auto u = [&](const char* n) { return glGetUniformLocation(program, n); };
      glUniformMatrix4fv(u("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
      glUniformMatrix4fv(u("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
      glUniform1f(u("uNormalOffset"), 0.06f);
      glUniform3fv(u("uCameraPos"), 1, glm::value_ptr(cameraPos_));
      glUniform3fv(u("uSunDir"), 1, glm::value_ptr(sunDir_));
      glUniform3f(u("uSunColor"), 1.f, 1.f, 1.f);
      glUniform3f(u("uSkyAmbient"), 0.26f, 0.3f, 0.37f);
      glUniform3f(u("uGroundAmbient"), 0.15f, 0.14f, 0.12f);
      glUniform1i(u("uShadowMap"), 0);
      glUniform2f(u("uShadowTexel"), 1.f / kShadowSize, 1.f / kShadowSize);
      glUniform3f(u("uFogColor"), 0.72f, 0.8f, 0.88f);
      glUniform1f(u("uFogDensity"), 0.0025f);
      glUniform1i(u("uUnlit"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glVertexAttrib4f(kEmissionAttribute, 0.f, 0.f, 0.f, 0.3f);  // no emission, smoothness 0.3
    for (const Item& it : items_) {
      // A mesh's lamps are the first entries of its program's arrays.
      GLuint program = mesh_[it.lightCount];
      glUseProgram(program);
      if (it.lightCount > 0) {
        std::array<Vec4, Light::kMaxLocalLights> posRange{}, colorType{}, dirCos{};
        for (int i = 0; i < it.lightCount; ++i) {
          const auto k = static_cast<size_t>(it.lights[static_cast<size_t>(i)]);
          posRange[static_cast<size_t>(i)] = posRange_[k];
          colorType[static_cast<size_t>(i)] = colorType_[k];
          dirCos[static_cast<size_t>(i)] = dirCos_[k];
        }
        glUniform4fv(glGetUniformLocation(program, "uLightPosRange"), it.lightCount, glm::value_ptr(posRange[0]));
        glUniform4fv(glGetUniformLocation(program, "uLightColorType"), it.lightCount, glm::value_ptr(colorType[0]));
        glUniform4fv(glGetUniformLocation(program, "uLightDirCos"), it.lightCount, glm::value_ptr(dirCos[0]));
      }
      glBindVertexArray(vao_[it.shape]);
      setModel(it);
      for (int c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalMatrixAttribute + c, glm::value_ptr(it.normal[c]));
      glVertexAttrib4fv(kColorAttribute, glm::value_ptr(it.color));
      glDrawElements(GL_TRIANGLES, count_[it.shape], GL_UNSIGNED_INT, nullptr);
    }

    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_);
    Mat4 inv = glm::inverse(viewProj_);
    glUniformMatrix4fv(glGetUniformLocation(sky_, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }

 private:
  static constexpr int kShadowSize = 1024;  // the default quality level's
  // The shaders' per-instance attributes; with no arrays behind them, one draw reads their
  // current values.
  static constexpr GLuint kModelAttribute = 2, kNormalMatrixAttribute = 6, kColorAttribute = 9, kEmissionAttribute = 10;
  struct Item {
    int shape;
    Mat4 model;
    glm::mat3 normal;
    Vec4 color;
    std::array<int, Light::kMaxLocalLights> lights;
    int lightCount;
    float depth;
  };
  static void setModel(const Item& it) {
    for (int c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, glm::value_ptr(it.model[c]));
  }
  std::map<int, GLuint> mesh_;  // by the number of lamps
  GLuint shadow_ = 0, sky_ = 0;
  GLuint vao_[kShapes]{}, buffers_[kShapes][2]{}, emptyVao_ = 0, shadowFbo_ = 0, shadowTex_ = 0;
  int count_[kShapes]{};
  std::vector<Item> items_;
  Mat4 viewProj_{1.f}, lightViewProj_{1.f};
  Vec3 cameraPos_{0.f}, sunDir_{0.f};
  std::vector<Vec4> posRange_, colorType_, dirCos_;
};

void BM_RenderFrame(benchmark::State& state) {
  std::string error;
  Renderer* renderer = offscreenRenderer(&error);
  if (!renderer) {
    state.SkipWithError(("no off-screen GL: " + error).c_str());
    return;
  }
  Quality::setLevel(Quality::defaultLevel(), true);
  // The scene stands still: every engine frame is drawn in full, as the bare loop draws its own,
  // rather than copied from the last.
  renderer->reuseStillFrames = false;
  Scene scene;
  buildScene(scene);
  OffscreenFrame target(kWidth, kHeight, 0, true);
  BareLoop bare(scene);
  RenderSystem& render = scene.world.system<RenderSystem>();
  render.setOutput(*renderer, {kWidth, kHeight, target.framebuffer()});
  using Clock = std::chrono::steady_clock;
  // Process CPU time over all threads (llvmpipe's included): the frame's work whatever else the
  // machine is running, where wall time on a busy machine also counts the waits for a core.
  auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  };
  std::vector<double> engineMs, bareMs, engineCpu, bareCpu;
  for (int warm = 0; warm < 3; ++warm) {
    scene.world.tick(1.f / 60.f);
    bare.draw(target.framebuffer());
    glFinish();
  }
  for (auto _ : state) {
    auto t0 = Clock::now();
    double c0 = cpuMs();
    scene.world.tick(1.f / 60.f);
    glFinish();
    auto t1 = Clock::now();
    double c1 = cpuMs();
    bare.draw(target.framebuffer());
    glFinish();
    auto t2 = Clock::now();
    double c2 = cpuMs();
    engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    bareMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    engineCpu.push_back(c1 - c0);
    bareCpu.push_back(c2 - c1);
  }
  render.clearOutput();
  renderer->reuseStillFrames = true;
  double engine = bench::median(engineMs), plain = bench::median(bareMs);
  state.counters["engine_ms"] = engine;
  state.counters["bare_ms"] = plain;
  state.counters["ratio"] = plain > 0.0 ? engine / plain : 0.0;
  state.counters["engine_cpu_ms"] = bench::median(engineCpu);
  state.counters["bare_cpu_ms"] = bench::median(bareCpu);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace ly
