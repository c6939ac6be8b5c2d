#include "shell/HintLine.h"

#include "host/core/Log.h"
#include "host/core/World.h"

namespace ly {

Ref<HintLine> HintLine::Instance;

void HintLine::describe(TypeBuilder<HintLine>& t) {
  t.field("text", &HintLine::text).field("panel", &HintLine::panel).field("holdSeconds", &HintLine::holdSeconds);
}

void HintLine::show(World& world, const std::string& tag, const std::string& line) {
  HintLine* shown = Instance.get();
  if (shown && &shown->world() != &world) shown = nullptr;
  bool repeat = shown && shown->left_ > 0.f && shown->line_ == line;
  if (!repeat) Log::info(tag, line);
  if (!shown) return;
  shown->line_ = line;
  shown->left_ = shown->holdSeconds;
  if (shown->text) shown->text->text = line;
  shown->showPanel(true);
}

void HintLine::showPanel(bool shown) {
  if (panel) panel->setActive(shown);
  if (text) text->setEnabled(shown);
}

void HintLine::onFirstFrame() {
  Instance = refAs<HintLine>();
  if (line_.empty()) showPanel(false);
}

void HintLine::onFrame() {
  if (left_ <= 0.f) return;
  left_ -= world().time().unscaledDelta;
  if (left_ > 0.f) return;
  line_.clear();
  showPanel(false);
}

}  // namespace ly
