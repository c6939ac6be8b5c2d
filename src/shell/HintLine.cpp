/*
 * Keeps one line and a countdown. The static `show` writes both into the current instance, and
 * onFrame runs the countdown and hides the line when it ends.
 */
#include "shell/HintLine.h"

#include "host/core/Log.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

Ref<HintLine> HintLine::Instance;

void HintLine::describe(TypeBuilder<HintLine>& t) {
  t.about("The short line at the foot of the screen that says why an action was refused or what to do next.");
  t.field("text", &HintLine::text)
      .about("the text the line shows in")
      .field("panel", &HintLine::panel)
      .about("shown while a line shows, hidden otherwise")
      .field("holdSeconds", &HintLine::holdSeconds)
      .about("how long a line stays, in real seconds", "s")
      .range(0.5, 30);
}

void HintLine::show(World& world, const std::string& tag, const std::string& line) {
  HintLine* shown = Instance.get();
  // A hint line of another world counts as none: the message is logged but not shown.
  if (shown && &shown->world() != &world) shown = nullptr;
  // Worked out before the line and countdown are overwritten below. Once the countdown has ended,
  // the same words count as new and are logged again.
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
  // An idle line stops here, so hiding happens once, in the frame the countdown reaches zero.
  if (left_ <= 0.f) return;
  left_ -= world().time().unscaledDelta;
  if (left_ > 0.f) return;
  line_.clear();
  showPanel(false);
}

}  // namespace ly
