#pragma once
// The settings' Controls page: every binding of the key bindings record by what it does, with its
// key. Choosing a binding's key and pressing a key rebinds it; a key that would work another
// binding too (or one the game keeps for itself) is refused with the reason shown, and the page
// waits for another key (Esc keeps the old one). The player's keys go into the saved data at
// once, and every scene's record takes them on load; "reset to defaults" drops them.
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"
#include "host/ui/Animator.h"
#include "host/ui/Text.h"

namespace ly {

class KeyController;

class ControlsPage : public Component {
 public:
  Ref<KeyController> keyControllerScript;  // the scene's record: its content keys are the defaults
  Ref<Animator> menuPanel;                 // the menu's panels; its "Controls" parameter shows the page
  Ref<GameObject> rowTemplate;  // an inactive row: "Caption" (Text) and "Key" (Button) with "Label" (Text)
  Ref<Text> message;            // what the page is waiting for, or why a key was refused
  int rowsPerColumn = 24;
  float rowStep = 22.f;     // px between rows
  float columnStep = 610.f;  // px between the columns
  std::string choosing;     // run-time: the binding waiting for its key, "" when none

  static void describe(TypeBuilder<ControlsPage>& t);
  void onFirstFrame() override;
  void onFrame() override;

  // Shows the page (the settings' Controls button).
  void open();
  // Starts waiting for the key of a binding (a row's key button calls it).
  void choose(const std::string& field);
  // The scene's keys back, the player's own dropped from the saved data.
  void resetToDefaults();
  // What a binding does, as the page names it.
  static std::string label(const std::string& field);

 private:
  struct Row {
    std::string field;
    Ref<Text> key;
  };
  KeyController& record();
  void take(KeyCode key);
  void save();
  void refresh();
  std::vector<Row> rows_;
};

}  // namespace ly
