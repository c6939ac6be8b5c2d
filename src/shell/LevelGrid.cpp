/*
 * Builds the level menu once, in the first frame, by copying a template cell for each level and
 * filling it from the saved progress. Each cell's look and its button are set from the same open
 * or locked answer, and pressing an open one loads its level by name. Later progress does not
 * alter cells already made.
 */
#include "shell/LevelGrid.h"

#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/store/SaveStore.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace ly {

namespace {
// Looks a child up by its path below the cell, such as "Stars/Star1". A missing one throws with
// the path in the message, so a faulty template is named at once.
GameObject& part(GameObject& cell, const std::string& path) {
  Transform* t = cell.transform().find(path);
  if (!t) throw MissingReference("the level cell template has no \"" + path + "\"");
  return t->gameObject();
}
}  // namespace

void LevelGrid::describe(TypeBuilder<LevelGrid>& t) {
  t.about("The level grid: one cell per level of the level list, with its stars, a Done mark and a lock until the level before it is completed.")
      .field("cellTemplate", &LevelGrid::cellTemplate)
      .about("inactive cell copied for each level (Button and Image on its root; Number, Name, Stars/Star1..3, Lock, Done)")
      .field("container", &LevelGrid::container)
      .about("parent of the cells")
      .field("emptyNote", &LevelGrid::emptyNote)
      .about("shown when the level list is empty")
      .field("columns", &LevelGrid::columns)
      .about("cells in a row").range(1, 20)
      .field("firstCell", &LevelGrid::firstCell)
      .about("anchored position of the first cell", "px")
      .field("cellStep", &LevelGrid::cellStep)
      .about("step to the next column (x) and the next row (y)", "px")
      .field("starOn", &LevelGrid::starOn)
      .about("colour of an earned star")
      .field("starOff", &LevelGrid::starOff)
      .about("colour of a star not earned")
      .field("lockedTint", &LevelGrid::lockedTint)
      .about("tint of a locked level's cell");
}

// Index 0 is open without any progress and negative indexes are closed. Index 3 needs the level at
// index 2 completed, and an index past the end is closed. The size check comes first because it
// guards the list access after it.
bool LevelGrid::isOpen(int index) const {
  const LevelProgress& progress = levelProgress(world());
  if (index <= 0) return index == 0;
  return index < static_cast<int>(progress.levels().size()) &&
         progress.completed(progress.levels()[static_cast<size_t>(index - 1)]);
}

void LevelGrid::onFirstFrame() {
  const std::vector<std::string>& levels = levelProgress(world()).levels();
  if (GameObject* note = emptyNote.get()) note->setActive(levels.empty());
  for (size_t i = 0; i < levels.size(); ++i) makeCell(static_cast<int>(i), levels[i]);
}

void LevelGrid::makeCell(int index, const std::string& level) {
  LevelProgress& progress = levelProgress(world());
  // Without a container the cells hang under this object. The copy stays inactive, like its
  // template, until everything below is filled in.
  GameObject& cell = world().instantiate(*cellTemplate, container.get() ? container.get() : &transform());
  cell.setName("Level " + std::to_string(index + 1));
  // Keeps the division and remainder below from using zero. With 5 columns, index 7 lands in
  // column 2 of row 1, both counted from 0.
  int across = columns > 0 ? columns : 1;
  if (auto* rect = cell.getComponent<RectTransform>())
    rect->anchoredPosition = firstCell + Vec2(cellStep.x * static_cast<float>(index % across),
                                              cellStep.y * static_cast<float>(index / across));
  bool open = isOpen(index);
  part(cell, "Number").getComponent<Text>()->text = std::to_string(index + 1);
  part(cell, "Name").getComponent<Text>()->text = level;
  // Stars are saved as separate flags, "star_1" and up, so each is coloured by its own flag and
  // not by a total.
  for (int s = 1; s <= kStars; ++s)
    part(cell, "Stars/Star" + std::to_string(s)).getComponent<Image>()->color =
        progress.flag(level, "star_" + std::to_string(s)) ? starOn : starOff;
  part(cell, "Lock").setActive(!open);
  part(cell, "Done").setActive(progress.completed(level));
  if (!open)
    if (auto* image = cell.getComponent<Image>()) image->color = lockedTint;
  auto* button = cell.getComponent<Button>();
  if (!button) throw MissingReference("the level cell template has no Button");
  // The listener is added to locked cells too, so this setting is what bars the press.
  button->interactable = open;
  // The name is captured by value, because the press comes long after the reference passed in here
  // has gone out of scope.
  button->onPress.listen(*this, [this, level] { levelProgress(world()).loadLevel(level); });
  cell.setActive(true);
}

}  // namespace ly
