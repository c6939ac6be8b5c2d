#include "host/content/ContentCheck.h"

#include <algorithm>

#include "host/content/Assets.h"
#include "host/content/BuildList.h"
#include "host/content/BuildSettings.h"
#include "host/content/ContentLoader.h"

namespace ly {

namespace {

enum class Kind { Scene, Prefab, BuildList, Settings };

// The asset path of a file inside the assets folder, else the path as given.
std::string label(const std::filesystem::path& file) {
  std::string asset = assetRelativePath(file);
  return asset.empty() ? file.generic_string() : asset;
}

// Whether a folder of the path, as written, has this name.
bool inFolderNamed(const std::filesystem::path& file, const char* name) {
  for (auto& part : file.parent_path())
    if (part == name) return true;
  return false;
}

// Prefabs named inside the checked file come from the assets folder; the file itself from disk.
ContentFiles filesFor(const std::string& name, const std::filesystem::path& file) {
  ContentFiles disk = ContentFiles::disk();
  return ContentFiles(
      [=](const std::string& path) { return path == name ? readTextFile(file) : disk.read(path); },
      [=](const std::string& path) { return path == name ? file.string() : disk.where(path); });
}

void checkFile(const std::filesystem::path& file, Kind kind, ContentReport& report) {
  ++report.filesChecked;
  std::string name = label(file);
  try {
    ContentFiles files = filesFor(name, file);
    std::optional<std::string> text = files.read(name);
    if (!text) throw LoadError(name, "", "cannot be read");
    if (kind == Kind::Settings) {
      BuildSettings::parse(name, *text);
      return;
    }
    if (kind == Kind::BuildList) {
      BuildList list = BuildList::parse(name, *text);
      ContentFiles disk = ContentFiles::disk();
      for (size_t i = 0; i < list.scenes().size(); ++i)
        if (!disk.read(list.scenes()[i].file))
          throw LoadError(name, "/build/" + std::to_string(i) + "/file",
                          "no such file \"" + list.scenes()[i].file + "\" (looked for " + disk.where(list.scenes()[i].file) + ")");
      return;
    }
    if (kind == Kind::Prefab && !inFolderNamed(file, "prefabs")) {
      Json doc = parseContent(name, *text);
      if (doc.is_object() && doc.contains("objects")) kind = Kind::Scene;
    }
    World scratch;
    ContentLoader loader(scratch, files);
    if (kind == Kind::Scene)
      loader.checkScene(name);
    else
      loader.checkPrefab(name);
    for (const std::string& w : loader.warnings())
      if (std::find(report.warnings.begin(), report.warnings.end(), w) == report.warnings.end()) report.warnings.push_back(w);
  } catch (const LoadError& e) {
    // A broken prefab is reported once, not again for every file that places it.
    if (std::find(report.problems.begin(), report.problems.end(), e.what()) == report.problems.end())
      report.problems.push_back(e.what());
  }
}

}  // namespace

ContentReport checkContent(const std::filesystem::path& target) {
  ContentReport report;
  std::error_code ec;
  if (std::filesystem::is_regular_file(target, ec)) {
    Kind kind = target.filename() == BuildList::kFile       ? Kind::BuildList
                : target.filename() == BuildSettings::kFile ? Kind::Settings
                : inFolderNamed(target, "scenes")           ? Kind::Scene
                                                            : Kind::Prefab;
    checkFile(target, kind, report);
    return report;
  }
  if (!std::filesystem::is_directory(target, ec)) {
    report.problems.push_back(target.string() + ": no such file or folder");
    return report;
  }
  if (std::filesystem::is_regular_file(target / BuildList::kFile, ec)) checkFile(target / BuildList::kFile, Kind::BuildList, report);
  if (std::filesystem::is_regular_file(target / BuildSettings::kFile, ec))
    checkFile(target / BuildSettings::kFile, Kind::Settings, report);
  std::vector<std::filesystem::path> files;
  // Folder names count from the target down, including the target's own name.
  auto within = [&](const std::filesystem::path& f) { return target.filename() / f.lexically_relative(target); };
  for (auto it = std::filesystem::recursive_directory_iterator(target, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json" &&
        (inFolderNamed(within(it->path()), "scenes") || inFolderNamed(within(it->path()), "prefabs")))
      files.push_back(it->path());
  // Sorted, so the report reads the same on every machine.
  std::sort(files.begin(), files.end());
  for (auto& f : files) checkFile(f, inFolderNamed(within(f), "scenes") ? Kind::Scene : Kind::Prefab, report);
  if (report.filesChecked == 0) report.problems.push_back(target.string() + ": no levels.json and no scenes or prefabs folder here");
  return report;
}

}  // namespace ly
