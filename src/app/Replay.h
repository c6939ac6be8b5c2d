#pragma once
// A replay: one scene's play from its start, as the input the player gave and each frame's delta,
// with what the run began from (the seed, the saved settings, the input still held, the clock).
// `liftyard sim SCENE --input FILE` and `liftyard play --replay FILE` run it again; the same game
// makes the same frames, and the world's digest at its end says whether it did.
//
//   {"replay": 1, "scene": "Crane 1", "seed": 81234, "screen": [1280, 720],
//    "time": {"time": 12.5, "unscaledTime": 12.5, "frameCount": 750, "timeScale": 1},
//    "preferences": {"chkSounds": "true", "sayi": 0}, "held": {"keys": ["W"], "gamepad": {},
//    "keyAxes": {"Horizontal": 0, "Vertical": 1}, "mouse": [640, 360]},
//    "deltas": [0.0167, 0.0166, ...], "events": [{"frame": 3, "key": "Q", "down": true}, ...],
//    "end": "5f1c0e9a2b7d4c31"}
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/SceneRunner.h"
#include "host/input/Input.h"
#include "host/store/Preferences.h"

namespace ly {

class Game;

struct Replay {
  // The layout this game writes and reads; a file of another is refused.
  static constexpr int kFormat = 1;

  std::string scene;  // the running scene's name
  uint32_t seed = 1;
  Vec2 screen{1280.f, 720.f};
  Time time;
  Preferences::Values preferences;
  CarriedInput held;
  std::vector<float> deltas;    // one per frame
  std::vector<SimEvent> events;  // in frame order
  std::string end;               // the world's digest after the last frame

  int frames() const { return static_cast<int>(deltas.size()); }
};

// True for a document that is a replay rather than a plain array of --input events.
bool isReplayDocument(const Json& doc);
// Reads a replay; throws SimError naming the file, the JSON pointer and what is wrong.
Replay parseReplay(const std::string& file, const Json& doc);
// Reads a replay file (up to the replay size limit); throws SimError.
Replay readReplayFile(const std::string& file);
Json replayJson(const Replay& replay);

// A digest of every object's name, active flag and world pose, bit for bit, in tree order.
std::string stateDigest(World& world);

// Puts the game where the replay's run began and starts its scene: the seed, the clock, the saved
// settings (in memory only, so nothing the player saved changes), the held input, the screen.
// Throws SimError when the scene is not the replay's.
void startReplay(Game& game, const Replay& replay, const std::string& file, const std::string& scene);

// Runs `frames` of a started replay's frames on `runner`, calling `afterFrame` (when set) after each
// with the frames run so far, which returns false to stop early. Returns the world's digest at the
// end of the frames run: a scene change can only come in a recording's last frame, so it is the
// world just before the change when one comes.
std::string runReplayFrames(SceneRunner& runner, const Replay& replay, int frames,
                            const std::function<bool(int)>& afterFrame = nullptr);

// Runs the replay headless from its start; "" when it ends in the recorded state, else why not.
std::string checkReplay(const Replay& replay, const std::string& file);

// "FILE: recorded N frames, this game ended them elsewhere (...)": the mismatch message.
std::string replayMismatch(const std::string& file, const Replay& replay, const std::string& digest);

// Where the game keeps the latest run of a scene: replays/<scene>.json in the data folder.
std::filesystem::path replayPath(const std::filesystem::path& dataFolder, const std::string& scene);

}  // namespace ly
