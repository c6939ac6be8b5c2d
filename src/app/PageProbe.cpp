/*
 * Answers the page's questions about one attached world through C functions. Text answers and
 * refusals go through reply, which keeps the JSON in one shared string and returns a pointer into
 * it, so the next answer overwrites the last. The world is held by raw pointer and must be
 * detached before it is destroyed.
 */
#include "app/PageProbe.h"

#include <string>

#include "app/SceneRunner.h"
#include "host/ui/RectTransform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// Keeps the linker from dropping functions that no C++ code calls.
#define LIFTYARD_PAGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define LIFTYARD_PAGE_EXPORT
#endif

namespace ly {

namespace {
World* probed = nullptr;
std::string answer;

const char* reply(const Json& value) {
  answer = value.dump();
  return answer.c_str();
}

const char* refusal(const std::string& why) { return reply(Json{{"error", why}}); }
}  // namespace

void attachPageProbe(World* world) { probed = world; }

}  // namespace ly

extern "C" {

LIFTYARD_PAGE_EXPORT int liftyard_frames() {
  return ly::probed ? static_cast<int>(ly::probed->time().frameCount) : 0;
}

LIFTYARD_PAGE_EXPORT const char* liftyard_watch(const char* expression) {
  if (!ly::probed) return ly::refusal("no game running");
  if (!expression) return ly::refusal("no expression");
  try {
    // A runner made for the one question: it reads the world and runs no frames.
    ly::SceneRunner runner(*ly::probed);
    return ly::reply(runner.read(expression));
  } catch (const std::exception& e) {
    // Bad expressions throw; the error becomes an answer, so no exception reaches the page.
    return ly::refusal(e.what());
  }
}

LIFTYARD_PAGE_EXPORT const char* liftyard_screen(const char* path) {
  if (!ly::probed) return ly::refusal("no game running");
  ly::GameObject* object = path ? ly::probed->find(path) : nullptr;
  if (!object) return ly::refusal(std::string("no object \"") + (path ? path : "") + "\"");
  ly::RectTransform* rect = object->getComponent<ly::RectTransform>();
  if (!rect) return ly::refusal(std::string("\"") + path + "\" has no RectTransform");
  const ly::Vec2 centre = rect->screenCenter();
  const auto corners = rect->screenCorners();
  // Corners 0 and 2 are opposite: (100, 50) and (260, 90) give a size of 160 by 40.
  return ly::reply(ly::Json::array({centre.x, centre.y, corners[2].x - corners[0].x, corners[2].y - corners[0].y}));
}

}  // extern "C"
