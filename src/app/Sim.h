#pragma once
// `liftyard sim`: a scene run headless with a fixed frame delta, printing JSON lines.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/SceneRunner.h"

namespace ly {

struct SimOptions {
  std::string scene;  // a build-list name or a scene file path
  int frames = 60;
  float dt = SceneRunner::kDefaultDelta;
  std::string inputFile;
  std::vector<std::string> watches;
  int every = 0;  // 0: only the last frame
  std::string dataDir;
  uint32_t seed = 1;
  std::string screenshot;
  std::string size = "1280x720";  // the screen the UI lays out for and the screenshot's size, WxH
  bool list = false;
  // Whether the command line gave these; a replay brings its own frames, deltas and seed.
  bool framesGiven = false;
  bool dtGiven = false;
  bool seedGiven = false;
};

// Runs the scene; an --input file that is a replay (Replay.h) is played from where its run began,
// on its own frame deltas and seed, and a run that ends elsewhere than recorded is an error; JSON lines (or the object list) go to `out`, the one error message and the
// log's warnings and errors to `err`. Returns the exit status: 0, or 2 for a bad option, file,
// event or watch.
int runSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ly
