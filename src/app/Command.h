#pragma once

namespace ly {
// The `liftyard` command line: play, sim, validate. Returns the process exit status.
int runCommand(int argc, char** argv);
}  // namespace ly
