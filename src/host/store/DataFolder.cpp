#include "host/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace ly {

namespace {
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path homeFolder() {
  if (std::string home = environment("HOME"); !home.empty()) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}
}  // namespace

std::filesystem::path resolveDataDir(const std::string& commandLineDir) {
  if (!commandLineDir.empty()) return commandLineDir;
  if (std::string dir = environment("LIFTYARD_DATA_DIR"); !dir.empty()) return dir;
  if (std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty()) return std::filesystem::path(xdg) / "liftyard";
  std::filesystem::path home = homeFolder();
  if (home.empty()) return {};
  return home / ".local" / "share" / "liftyard";
}

void persistDataFolder() {
#ifdef __EMSCRIPTEN__
  // The page mounts the data folder on IDBFS before the game starts and copies it back to the
  // browser's storage (web/shell.html).
  EM_ASM(Module.persistData(););
#endif
}

}  // namespace ly
