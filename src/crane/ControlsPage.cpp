/*
 * Builds one row per key binding from a template row and lets the player give a binding another
 * key. A row's button stores its field name in `choosing`; while that is set, each frame looks for
 * a pressed key and hands it to take, which keeps the old key, refuses the new one or applies it.
 * A refused key leaves `choosing` set, so the page goes on waiting. An accepted key goes into the
 * key bindings record first, is then saved from there, and the rows are redrawn last.
 */
#include "crane/ControlsPage.h"

#include "crane/KeyController.h"
#include "crane/KeyHint.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/store/SaveStore.h"
#include "host/ui/Button.h"
#include "host/ui/RectTransform.h"

namespace ly {

namespace {
// The first strings are matched letter for letter against the binding field names, so their odd
// spellings must stay as they are. A field with no match here shows its raw name on the page.
const std::pair<const char*, const char*> kLabels[] = {
    {"cameraOnMouse", "Hold the camera still"},
    {"cameraCraneA_B", "Orbit or cabin camera"},
    {"beepSound", "Horn"},
    {"handBrake", "Hand brake"},
    {"headlinghts", "Headlights"},
    {"turning", "Indicators"},
    {"uPTruckLift", "Raise the truck's body"},
    {"downTruckLift", "Lower the truck's body"},
    {"rotationCraneLeft", "Slew clockwise"},
    {"rotationCraneRight", "Slew anticlockwise"},
    {"arrowUp", "Boom up"},
    {"arrowDown", "Boom down"},
    {"arrowForward_A", "Boom out, with its chord"},
    {"arrowBack_B", "Boom in, with its chord"},
    {"arrow_AB", "Chord of boom out / in"},
    {"hookUp_A", "Rope out, with its chord"},
    {"hookDown_B", "Rope in, with its chord"},
    {"hook_AB", "Chord of rope out / in"},
    {"onOffHook", "Hook out / stow"},
    {"cargoCapture", "Tie or untie the cargo"},
    {"onOffCrane", "Crane power"},
    {"supportsFL_A", "Front-left jack down"},
    {"supportsFL_B", "Front-left jack up"},
    {"supportsFL_AB", "Chord of the front-left jack"},
    {"supportsFR_A", "Front-right jack down"},
    {"supportsFR_B", "Front-right jack up"},
    {"supportsFR_AB", "Chord of the front-right jack"},
    {"supportsBL_A", "Back-left jack down"},
    {"supportsBL_B", "Back-left jack up"},
    {"supportsBL_AB", "Chord of the back-left jack"},
    {"supportsBR_A", "Back-right jack down"},
    {"supportsBR_B", "Back-right jack up"},
    {"supportsBR_AB", "Chord of the back-right jack"},
    {"supportsLiftFL_A", "Front-left beam out"},
    {"supportsLiftFL_B", "Front-left beam in"},
    {"supportsLiftFL_AB", "Chord of the front-left beam"},
    {"supportsLiftFR_A", "Front-right beam out"},
    {"supportsLiftFR_B", "Front-right beam in"},
    {"supportsLiftFR_AB", "Chord of the front-right beam"},
    {"supportsLiftBL_A", "Back-left beam out"},
    {"supportsLiftBL_B", "Back-left beam in"},
    {"supportsLiftBL_AB", "Chord of the back-left beam"},
    {"supportsLiftBR_A", "Back-right beam out"},
    {"supportsLiftBR_B", "Back-right beam in"},
    {"supportsLiftBR_AB", "Chord of the back-right beam"},
    {"joinTrailer", "Couple or uncouple the trailer"},
    {"openTrailer", "Cargo body covers"},
};

std::string keyText(KeyCode key) { return key == KeyCode::None ? "-" : KeyHint::capName(key); }
}  // namespace

void ControlsPage::describe(TypeBuilder<ControlsPage>& t) {
  t.about("The settings' Controls page: every key binding by what it does; choose one and press a key to rebind it.")
      .field("keyControllerScript", &ControlsPage::keyControllerScript)
      .about("the scene's key bindings record; its keys in the content are the defaults")
      .field("menuPanel", &ControlsPage::menuPanel)
      .about("the menu's panel animation; its \"Controls\" parameter shows the page")
      .field("rowTemplate", &ControlsPage::rowTemplate)
      .about("an inactive row copied once per binding: Caption (Text) and Key (Button) with Label (Text)")
      .field("message", &ControlsPage::message)
      .about("the line that says what the page waits for, or why a key was refused")
      .field("rowsPerColumn", &ControlsPage::rowsPerColumn)
      .about("rows in a column before the next column starts")
      .range(1, 100)
      .field("rowStep", &ControlsPage::rowStep)
      .about("distance between rows", "px")
      .range(1, 200)
      .field("columnStep", &ControlsPage::columnStep)
      .about("distance between columns", "px")
      .range(1, 2000)
      .field("choosing", &ControlsPage::choosing)
      .about("the binding waiting for its key, empty when none")
      .runtime()
      .handler("open", &ControlsPage::open)
      .about("press: show the page")
      .handler("resetToDefaults", &ControlsPage::resetToDefaults)
      .about("press: every binding back to the game's keys");
}

std::string ControlsPage::label(const std::string& field) {
  for (auto& [name, text] : kLabels)
    if (field == name) return text;
  return field;
}

KeyController& ControlsPage::record() {
  KeyController* keys = keyControllerScript.get();
  if (!keys) throw MissingReference("ControlsPage: no key bindings record (keyControllerScript)");
  return *keys;
}

// The three child nodes are looked up by name in every copy, so renaming them in the template
// stops the page with MissingReference.
void ControlsPage::onFirstFrame() {
  GameObject* templateRow = rowTemplate.get();
  if (!templateRow) throw MissingReference("ControlsPage: no rowTemplate");
  Vec2 first = templateRow->getComponent<RectTransform>()->anchoredPosition;
  int index = 0;
  for (const std::string& field : PlayerKeys::fields()) {
    GameObject& row = world().instantiate(*templateRow, templateRow->transform().parent());
    row.setName(field);
    row.setActive(true);
    auto* rect = row.getComponent<RectTransform>();
    // Rows fill a column downwards before the next one starts. With 24 rows per column, a row step
    // of 22 and a column step of 610, index 25 is column 1, row 1, and sits at (610, -22) from the
    // template's position.
    rect->anchoredPosition = first + Vec2(columnStep * static_cast<float>(index / rowsPerColumn),
                                          -rowStep * static_cast<float>(index % rowsPerColumn));
    ++index;
    Transform* caption = row.transform().find("Caption");
    Transform* keyButton = row.transform().find("Key");
    Transform* keyLabel = row.transform().find("Key/Label");
    if (!caption || !keyButton || !keyLabel) throw MissingReference("ControlsPage: the row template needs Caption, Key and Key/Label");
    caption->gameObject().getComponent<Text>()->text = label(field);
    // The lambda holds its own copy of the field name, because the press comes long after this
    // loop has ended.
    keyButton->gameObject().getComponent<Button>()->onPress.listen(*this, [this, field] { choose(field); });
    rows_.push_back({field, keyLabel->gameObject().getComponent<Text>()->refAs<Text>()});
  }
  refresh();
}

void ControlsPage::open() {
  if (!menuPanel) throw MissingReference("ControlsPage: no menuPanel");
  menuPanel->setBool("Controls", true);
}

// Choosing another binding while one is waiting simply replaces it: the redraw gives the earlier
// row its key text back and marks the new one.
void ControlsPage::choose(const std::string& field) {
  choosing = field;
  refresh();
  if (message) message->text = "Press the key for \"" + label(field) + "\" (Esc keeps " + keyText(PlayerKeys::of(record())[field]) + ")";
}

void ControlsPage::onFrame() {
  if (choosing.empty()) return;
  const Input& input = world().input();
  // The first pressed key in enum order is taken and the scan ends there, so two keys going down
  // in one frame still make one attempt.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    auto key = static_cast<KeyCode>(k);
    // The click that chose the binding is not its new key.
    if (key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2 || !input.pressed(key)) continue;
    take(key);
    return;
  }
}

void ControlsPage::take(KeyCode key) {
  KeyController& keys = record();
  // A copy is needed because `choosing` is cleared below before the messages name the binding.
  std::string field = choosing;
  // Tested before anything else, so Escape cancels the choice and can't be bound from this page.
  if (key == KeyCode::Escape) {
    choosing.clear();
    refresh();
    if (message) message->text = "\"" + label(field) + "\" keeps " + keyText(PlayerKeys::of(keys)[field]);
    return;
  }
  // Returns without clearing `choosing`, so the next key press is tried for the same binding.
  if (std::string reserved = PlayerKeys::reservedFor(key); !reserved.empty()) {
    if (message) message->text = keyText(key) + " is the game's key for " + reserved + ": press another (Esc keeps the old one)";
    return;
  }
  std::vector<std::string> clashes = PlayerKeys::clashes(PlayerKeys::of(keys), field, key);
  if (!clashes.empty()) {
    std::string names;
    // Two clashes come out as "Horn", "Hand brake": the first name gets only its opening quote,
    // later ones a comma before it.
    for (const std::string& c : clashes) names += (names.empty() ? "\"" : ", \"") + label(c) + "\"";
    if (message)
      message->text = keyText(key) + " already works " + names + ": press another key, or rebind that first (Esc keeps the old one)";
    return;
  }
  // The order matters: save reads the keys back from the record, so the new key must be applied
  // first, and refresh would still show "press a key" on this row if `choosing` were not cleared
  // by then.
  PlayerKeys::apply(keys, {{field, key}});
  choosing.clear();
  save();
  refresh();
  if (message) message->text = "\"" + label(field) + "\" is now " + keyText(key);
}

// Also drops a binding that was waiting for its key. Once the record matches the scene's keys
// again, save finds no difference and removes the player's entry.
void ControlsPage::resetToDefaults() {
  KeyController& keys = record();
  PlayerKeys::apply(keys, keys.sceneKeys());
  choosing.clear();
  save();
  refresh();
  if (message) message->text = "Every control is back on the game's keys";
}

// Only the keys that differ from the game's are saved, so later changes to the game's own keys
// reach the player's other bindings.
void ControlsPage::save() {
  KeyController& keys = record();
  PlayerKeys::Keys now = PlayerKeys::of(keys), mine;
  // A binding the scene's keys don't list counts as changed and is saved. If the player has
  // changed only the horn, `mine` holds that single pair.
  for (auto& [field, key] : now)
    if (auto scene = keys.sceneKeys().find(field); scene == keys.sceneKeys().end() || scene->second != key) mine[field] = key;
  Preferences& saved = preferences(world());
  if (mine.empty())
    saved.remove(pref::keyBindings.key);
  else
    saved.set(pref::keyBindings, PlayerKeys::format(mine));
  saved.flush();
}

// Rows are redrawn from the record and not from what was typed, so the page shows the keys really
// in force. A row whose label is gone is passed over.
void ControlsPage::refresh() {
  PlayerKeys::Keys now = PlayerKeys::of(record());
  for (Row& row : rows_)
    if (Text* text = row.key.get()) text->text = row.field == choosing ? "press a key" : keyText(now[row.field]);
}

}  // namespace ly
