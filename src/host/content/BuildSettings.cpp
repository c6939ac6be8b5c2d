/*
 * Turns JSON text into a checked settings value and hands that value to a world. Parsing is
 * strict: an unknown key, a wrong type, a number out of range or a malformed unit or link throws
 * LoadError, which load turns into a log line and default settings. useBuildSettings then stores
 * the value in the world's holder, where buildSettings reads it back, and passes the advert part
 * on to the advert service.
 */
#include "host/content/BuildSettings.h"

#include <cmath>

#include "host/core/Log.h"

namespace ly {

bool isWebLink(const std::string& link) {
  size_t rest = link.rfind("https://", 0) == 0 ? 8 : link.rfind("http://", 0) == 0 ? 7 : std::string::npos;
  if (rest == std::string::npos || rest >= link.size() || link[rest] == '/') return false;
  // The bytes are read as unsigned, so UTF-8 bytes from 0x80 up pass; as signed values they would
  // be negative and fall under the test against the space.
  for (unsigned char c : link)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>') return false;
  return true;
}

// Keys that are absent keep the defaults of s, so an empty object is a valid file.
BuildSettings BuildSettings::parse(const std::string& file, const std::string& text) {
  Json doc = parseContent(file, text);
  auto fail = [&](const std::string& pointer, const std::string& message) { throw LoadError(file, pointer, message); };
  auto object = [&](const Json& j, const std::string& at, std::initializer_list<const char*> keys) {
    if (!j.is_object()) fail(at, "expected an object, got " + jsonKind(j));
    std::string known;
    for (const char* k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
    for (auto& [key, value] : j.items()) {
      bool ok = false;
      for (const char* k : keys) ok = ok || key == k;
      if (!ok) fail(at + "/" + pointerToken(key), "unknown key \"" + key + "\" (expected " + known + ")");
    }
  };
  auto string = [&](const Json& j, const std::string& at) {
    if (!j.is_string()) fail(at, "expected a string, got " + jsonKind(j));
    return j.get<std::string>();
  };
  auto seconds = [&](const Json& j, const std::string& at) {
    // The type test comes first, since get<double> throws the JSON library's own exception on a
    // value that is not a number, and that one carries neither file nor pointer. Both ends of the
    // range are allowed.
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0.0 || j.get<double>() > 60.0)
      fail(at, "expected seconds from 0 to 60, got " + (j.is_number() ? j.dump() : jsonKind(j)));
    return j.get<float>();
  };

  BuildSettings s;
  object(doc, "", {"adverts", "links"});
  if (doc.contains("adverts")) {
    const Json& a = doc["adverts"];
    object(a, "/adverts", {"bannerUnit", "interstitialUnit", "loadSeconds", "closeButtonSeconds"});
    for (auto [key, target] : {std::pair{"bannerUnit", &s.adverts.bannerUnit}, {"interstitialUnit", &s.adverts.interstitialUnit}}) {
      if (!a.contains(key)) continue;
      *target = string(a[key], std::string("/adverts/") + key);
      // The value is already stored in s here, but s is local, so a throw discards it along with
      // the rest.
      if (!isAdUnitId(*target))
        fail(std::string("/adverts/") + key, "expected a unit identifier \"publisher/number\", got \"" + *target + "\"");
    }
    if (a.contains("loadSeconds")) s.adverts.loadSeconds = seconds(a["loadSeconds"], "/adverts/loadSeconds");
    if (a.contains("closeButtonSeconds"))
      s.adverts.closeButtonSeconds = seconds(a["closeButtonSeconds"], "/adverts/closeButtonSeconds");
  }
  if (doc.contains("links")) {
    const Json& l = doc["links"];
    object(l, "/links", {"storePage", "moreGames"});
    for (auto [key, target] : {std::pair{"storePage", &s.storePage}, {"moreGames", &s.moreGames}}) {
      if (!l.contains(key)) continue;
      *target = string(l[key], std::string("/links/") + key);
      if (!isWebLink(*target))
        fail(std::string("/links/") + key, "expected an http:// or https:// link, got \"" + *target + "\"");
    }
  }
  return s;
}

BuildSettings BuildSettings::load(const ContentFiles& files) {
  std::optional<std::string> text = files.read(kFile);
  if (!text) {
    Log::error("content", std::string(kFile) + ": no such file (looked for " + files.where(kFile) +
                              "); running without adverts or store links");
    return {};
  }
  try {
    return parse(kFile, *text);
  } catch (const LoadError& e) {
    Log::error("content", std::string(e.what()) + "; running without adverts or store links");
    return {};
  }
}

const BuildSettings& buildSettings(World& world) { return world.system<BuildSettingsHolder>().settings; }

void useBuildSettings(World& world, const BuildSettings& settings) {
  // Keep the two steps together: storing the settings alone would leave the advert service
  // configured with its earlier ones.
  world.system<BuildSettingsHolder>().settings = settings;
  world.system<AdService>().configure(settings.adverts);
}

void openSettingsLink(World& world, const std::string& link, const char* what) {
  if (link.empty()) {
    Log::warning("shell", std::string("no ") + what + " link is set in " + BuildSettings::kFile + "; nothing opened");
    return;
  }
  world.openLink(link);
}

}  // namespace ly
