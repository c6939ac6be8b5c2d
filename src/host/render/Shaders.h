#pragma once
// The renderer's GLSL, written once for desktop GL 3.3 core and GLES 3.0: buildProgram puts the
// right version line and precision in front.
#include <string>

namespace ly {

// The mesh fragment shader's light arrays hold Light::kMaxLocalLights entries.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

// "#version 330 core" on desktop GL, "#version 300 es" with precisions on GLES.
std::string shaderPrefix();
// What the mesh shaders are built with for one kind of draw: shadow taps per pixel (0, 1 or 4),
// whether its meshes have surface textures, and how many lamps reach it (at most
// Light::kMaxLocalLights).
std::string meshShaderDefines(int shadowTaps, bool textured, int lamps);
// A linked program from two shader bodies, with `defines` after the version line of each; 0 with
// *error set when a stage fails.
unsigned buildProgram(const char* vertexBody, const char* fragmentBody, std::string* error,
                      const std::string& defines = "");

}  // namespace ly
