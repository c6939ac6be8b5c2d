#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace ly {
// The `liftyard` command line: play, sim, validate. Returns the process exit status.
int runCommand(int argc, char** argv);
// The same with the arguments after the program name, writing to the given streams.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
}  // namespace ly
