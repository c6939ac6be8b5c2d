#pragma once
// The build's settings, from assets/settings.json: the advert units and their timing, and the
// store-page and more-games links.
//   {"adverts": {"bannerUnit": "house/1001", "interstitialUnit": "house/2001",
//                "loadSeconds": 1, "closeButtonSeconds": 2},
//    "links": {"storePage": "https://...", "moreGames": "https://..."}}
// A file that is missing or wrong gives one clear message and the defaults: no adverts, no links.
#include <string>

#include "host/ads/AdService.h"
#include "host/content/ContentLoader.h"
#include "host/core/World.h"

namespace ly {

struct BuildSettings {
  static constexpr const char* kFile = "settings.json";

  AdSettings adverts;
  std::string storePage;
  std::string moreGames;

  // Throws LoadError naming the file and the JSON pointer of what is wrong.
  static BuildSettings parse(const std::string& file, const std::string& text);
  // Never throws: a missing or wrong file is logged once and gives the defaults.
  static BuildSettings load(const ContentFiles& files = ContentFiles::disk());
};

// Only http and https links with a host part, and nothing in them that a shell or the opener
// could take for something else.
bool isWebLink(const std::string& link);

// The world's build settings; the game's start-up sets them (and configures the advert service).
class BuildSettingsHolder : public WorldSystem {
 public:
  explicit BuildSettingsHolder(World&) {}
  BuildSettings settings;
};
const BuildSettings& buildSettings(World& world);
void useBuildSettings(World& world, const BuildSettings& settings);

// Opens a link from the settings; an empty one (not set, or refused when the file was read) is
// logged naming which link it is and not opened.
void openSettingsLink(World& world, const std::string& link, const char* what);

}  // namespace ly
