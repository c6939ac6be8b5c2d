#pragma once
// The level grid: one cell per level of the level list, in order, made from a template cell of
// the scene. A cell shows the level's number and scene name, its stars ("star_1", "star_2",
// "star_3" of the level-progress store) and whether it is completed. A level opens once the one
// before it is completed, the first always; a locked cell shows its lock and takes no presses.
// Pressing an open cell loads its level through the level-progress store.
#include <string>

#include "host/core/Color.h"
#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class LevelGrid : public Component {
 public:
  static constexpr int kStars = 3;

  // An inactive cell with a Button and an Image on its root and the children "Number" and
  // "Name" (Text), "Stars/Star1".."Stars/Star3" (Image), "Lock" and "Done".
  Ref<GameObject> cellTemplate;
  // The cells' parent.
  Ref<Transform> container;
  // Shown when the level list is empty.
  Ref<GameObject> emptyNote;
  int columns = 4;
  // Anchored position of the first cell, and the step to the next column and the next row.
  Vec2 firstCell{0.f};
  Vec2 cellStep{240.f, -180.f};
  Color starOn{255, 196, 0, 255};
  Color starOff{70, 76, 86, 255};
  Color lockedTint{90, 96, 106, 255};

  static void describe(TypeBuilder<LevelGrid>& t);
  void onFirstFrame() override;

  // Whether the level at this place of the level list can be played.
  bool isOpen(int index) const;

 private:
  void makeCell(int index, const std::string& level);
};

}  // namespace ly
