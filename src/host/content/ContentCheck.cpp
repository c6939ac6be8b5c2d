#include "host/content/ContentCheck.h"

#include <algorithm>
#include <set>

#include "host/content/Assets.h"
#include "host/content/BuildList.h"
#include "host/content/BuildSettings.h"
#include "host/content/ContentLimits.h"
#include "host/content/ContentLoader.h"

namespace ly {

namespace {

namespace fs = std::filesystem;

enum class Kind { Scene, Prefab, BuildList, Settings };

// The asset path of a file inside the assets folder, else the path as given.
std::string label(const fs::path& file) {
  std::string asset = assetRelativePath(file);
  return asset.empty() ? file.generic_string() : asset;
}

// Whether a folder of the path, as written, has this name.
bool inFolderNamed(const fs::path& file, const char* name) {
  for (auto& part : file.parent_path())
    if (part == name) return true;
  return false;
}

// A broken prefab is reported once, not again for every file that places it.
void addProblem(ContentReport& report, const std::string& message) {
  if (std::find(report.problems.begin(), report.problems.end(), message) == report.problems.end())
    report.problems.push_back(message);
}

void notRead(ContentReport& report, const std::filesystem::path& path, const std::error_code& error) {
  report.problems.push_back(path.generic_string() + ": cannot be read (" + error.message() + ")");
  ++report.notRead;
}

// Prefabs named inside the checked file come from the assets folder. The file itself is read as an
// asset when it is one (so a symlink out of the folder is refused), else from where it is.
ContentFiles filesFor(const std::string& name, const fs::path& file) {
  ContentFiles disk = ContentFiles::disk();
  bool asset = !assetRelativePath(file).empty();
  return ContentFiles(
      [=](const std::string& path) {
        return path == name && !asset ? readTextFile(file, limits::kContentFileBytes) : disk.read(path);
      },
      [=](const std::string& path) { return path == name ? file.string() : disk.where(path); });
}

// Every build-list entry names a scene file.
void checkBuildList(const std::string& name, const std::string& text) {
  BuildList list = BuildList::parse(name, text);
  ContentFiles disk = ContentFiles::disk();
  for (size_t i = 0; i < list.scenes().size(); ++i) {
    const std::string& file = list.scenes()[i].file;
    std::string at = "/build/" + std::to_string(i) + "/file";
    std::optional<std::string> scene = disk.read(file);
    if (!scene) throw LoadError(name, at, "no such file \"" + file + "\" (looked for " + disk.where(file) + ")");
    Json doc = parseContent(file, *scene);
    if (!doc.is_object() || !doc.contains("name") || !doc.contains("objects"))
      throw LoadError(name, at, "\"" + file + "\" is not a scene (a scene has a \"name\" and an \"objects\" array; a prefab is "
                                "placed by one)");
  }
}

void checkFile(const fs::path& file, Kind kind, ContentReport& report) {
  ++report.filesChecked;
  std::string name = label(file);
  try {
    ContentFiles files = filesFor(name, file);
    std::optional<std::string> text = files.read(name);
    if (!text) throw LoadError(name, "", "no such file");
    if (kind == Kind::Settings) {
      BuildSettings::parse(name, *text);
      return;
    }
    if (kind == Kind::BuildList) return checkBuildList(name, *text);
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
    addProblem(report, e.what());
  } catch (const std::exception& e) {
    addProblem(report, name + ": cannot be checked (" + e.what() + ")");
  }
}

// The .json files inside "scenes" and "prefabs" folders under `target`, walked without recursion.
// A folder that cannot be read, or an entry whose kind cannot be told, is named in the report; a
// folder reached twice (a symlink loop) is walked once.
std::vector<fs::path> contentFiles(const fs::path& target, ContentReport& report) {
  std::vector<fs::path> files;
  std::set<fs::path> walked;
  std::vector<fs::path> folders{target};
  // Folder names count from the target down, including the target's own name.
  auto within = [&](const fs::path& f) { return target.filename() / f.lexically_relative(target); };
  while (!folders.empty()) {
    fs::path folder = std::move(folders.back());
    folders.pop_back();
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    if (ec) {
      notRead(report, folder, ec);
      continue;
    }
    if (!walked.insert(real).second) continue;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& entry = it->path();
      std::error_code kindError;
      fs::file_status status = fs::status(entry, kindError);
      if (kindError && kindError != std::errc::no_such_file_or_directory) {
        notRead(report, entry, kindError);
        continue;
      }
      if (fs::is_directory(status))
        folders.push_back(entry);
      else if (entry.extension() == ".json" && (inFolderNamed(within(entry), "scenes") || inFolderNamed(within(entry), "prefabs")))
        files.push_back(entry);
    }
    if (ec) notRead(report, folder, ec);
  }
  // Sorted, so the report reads the same on every machine.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

ContentReport checkContent(const fs::path& target) {
  ContentReport report;
  try {
    std::error_code ec;
    fs::file_status status = fs::status(target, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
      report.problems.push_back(target.string() + ": cannot be read (" + ec.message() + ")");
      return report;
    }
    if (!fs::exists(status)) {
      report.problems.push_back(target.string() + ": no such file or folder");
      return report;
    }
    if (!fs::is_directory(status)) {
      Kind kind = target.filename() == BuildList::kFile       ? Kind::BuildList
                  : target.filename() == BuildSettings::kFile ? Kind::Settings
                  : inFolderNamed(target, "scenes")           ? Kind::Scene
                                                              : Kind::Prefab;
      checkFile(target, kind, report);
      return report;
    }
    if (fs::exists(fs::symlink_status(target / BuildList::kFile, ec))) checkFile(target / BuildList::kFile, Kind::BuildList, report);
    if (fs::exists(fs::symlink_status(target / BuildSettings::kFile, ec)))
      checkFile(target / BuildSettings::kFile, Kind::Settings, report);
    for (auto& f : contentFiles(target, report)) {
      auto within = target.filename() / f.lexically_relative(target);
      checkFile(f, inFolderNamed(within, "scenes") ? Kind::Scene : Kind::Prefab, report);
    }
    if (report.filesChecked == 0 && report.problems.empty())
      report.problems.push_back(target.string() + ": no levels.json and no scenes or prefabs folder here");
  } catch (const std::exception& e) {
    report.problems.push_back(target.string() + ": cannot be checked (" + e.what() + ")");
  }
  return report;
}

}  // namespace ly
