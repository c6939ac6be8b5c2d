#include "host/platform/Platform.h"

#include <cstdio>

namespace ly {

int runWindow(World&, const WindowOptions&) {
  std::fprintf(stderr, "liftyard: this build has no window yet; run a scene headless with `liftyard sim SCENE`\n");
  return 2;
}

bool renderScreenshot(World&, int, int, const std::string&, std::string* error) {
  if (error) *error = "this build cannot render yet";
  return false;
}

}  // namespace ly
