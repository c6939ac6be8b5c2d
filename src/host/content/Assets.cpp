/*
 * Finds and reads content files under two roots, the generated folder and the assets folder. A
 * path is checked as text first, then resolved through symlinks and compared with its resolved
 * root, and only then opened and read under a size limit. A missing file is an empty optional,
 * while a file that exists but may not be read throws RefusedFile, so callers can tell the two
 * apart.
 */
#include "host/content/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ly {

namespace fs = std::filesystem;

fs::path assetsRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("LIFTYARD_ASSETS"); env && *env) return env;
  return fs::path(LIFTYARD_SOURCE_DIR) / "assets";
}

fs::path generatedAssetsRoot() {
  if (const char* env = std::getenv("LIFTYARD_GENERATED_ASSETS"); env && *env) return env;
  return fs::path(LIFTYARD_GENERATED_DIR);
}

namespace {
// Whether `file` exists as a directory entry (a dangling symlink counts).
bool present(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

// Compares path parts as text, so both paths must be resolved beforehand. Under /a/assets,
// /a/assets/x.json gives x.json and is inside; /a/assets2/x.json gives ../assets2/x.json and is
// not.
bool inside(const fs::path& file, const fs::path& root) {
  fs::path rel = file.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// Whole mebibytes are shortened: 2097152 reads "2 MiB", 1000 reads "1000 bytes".
std::string sizeText(size_t bytes) {
  return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}
}  // namespace

fs::path assetPath(const std::string& relative) {
  fs::path generated = generatedAssetsRoot();
  if (!generated.empty() && present(generated / relative)) return generated / relative;
  return assetsRoot() / relative;
}

std::string assetRelativePath(const fs::path& file) {
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
  fs::path root = fs::weakly_canonical(assetsRoot(), ec);
  if (ec) return "";
  // Only the folder was resolved; the name is put back as given, so a symlink keeps its own name.
  fs::path full = folder / file.filename();
  return inside(full, root) ? full.lexically_relative(root).generic_string() : "";
}

std::string assetPathProblem(const std::string& relative) {
  if (relative.empty()) return "an empty asset path";
  if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos)
    return "an asset path with a NUL or a backslash";
  fs::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
    return "an absolute path; asset paths are relative to the assets folder, such as \"sounds/horn.wav\"";
  // Only a whole part counts: "a..b.json" passes, while "x/../y" is refused although it would stay
  // inside.
  for (auto& part : p)
    if (part == "..") return "a path that climbs out with \"..\"; asset paths stay inside the assets folder";
  return "";
}

std::optional<std::string> readTextFile(const fs::path& file, size_t limit) {
  // Without blocking, so that opening a FIFO returns at once; what it is comes from fstat.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means a folder in the path is really a file, so the file asked for cannot exist
    // either.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw RefusedFile(std::string("cannot be read: ") + std::strerror(errno));
  }
  // Closes the descriptor on every way out, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the checks hold for the very file that is
  // read.
  if (fstat(fd, &info) != 0) throw RefusedFile(std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) throw RefusedFile("is a folder, not a file");
  if (!S_ISREG(info.st_mode)) throw RefusedFile("is not a regular file (a device, FIFO or socket); only files are read");
  if (static_cast<unsigned long long>(info.st_size) > limit)
    throw RefusedFile("holds " + std::to_string(info.st_size) + " bytes, more than the " + sizeText(limit) +
                      " a file may hold here");
  // Known to be a regular file by now, so normal blocking reads are restored.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  char buffer[65536];
  // Reads one byte past the limit at most, so a file that grows while read is still caught.
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw RefusedFile(std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > limit) throw RefusedFile("grew past the " + sizeText(limit) + " a file may hold here");
  }
  return text;
}

std::optional<std::string> readAsset(const std::string& relative, size_t limit) {
  if (std::string problem = assetPathProblem(relative); !problem.empty()) throw RefusedFile(problem);
  // The first root with an entry decides. A dangling symlink in the generated folder therefore
  // ends the search as "no such file", and the assets folder is not tried.
  for (const fs::path& root : {generatedAssetsRoot(), assetsRoot()}) {
    if (root.empty() || !present(root / relative)) continue;
    std::error_code ec;
    fs::path real = fs::canonical(root / relative, ec);
    if (ec) {
      if (ec == std::errc::no_such_file_or_directory) return std::nullopt;  // a dangling symlink
      throw RefusedFile("cannot be read: " + ec.message());
    }
    // The root may be reached through a symlink itself, so it is resolved too before the
    // comparison.
    fs::path realRoot = fs::canonical(root, ec);
    if (ec || !inside(real, realRoot)) throw RefusedFile("leads out of the assets folder through a symlink");
    return readTextFile(real, limit);
  }
  return std::nullopt;
}

}  // namespace ly
