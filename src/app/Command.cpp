#include "app/Command.h"

#include <cstdio>

namespace ly {
int runCommand(int, char**) {
  std::fprintf(stderr, "liftyard: not built yet\n");
  return 2;
}
}  // namespace ly
