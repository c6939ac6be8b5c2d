// The browser build draws only into its page's canvas: it has no off-screen frames.
#include "host/platform/OffscreenGl.h"

namespace ly {

Renderer* offscreenRenderer(std::string* error) {
  if (error) *error = "the browser build draws only into its page";
  return nullptr;
}

}  // namespace ly
