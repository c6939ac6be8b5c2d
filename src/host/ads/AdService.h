#pragma once
// The advert service: banner views and full-screen interstitials, each made for an advert unit
// identifier, loaded with a request, shown and hidden; an interstitial tells its listeners when
// the player closes it. This build's service is local: it needs no network and shows the game's
// own house adverts, drawn with our UI. A load completes after the configured delay of real
// time, so an advert really passes through Loading, Ready and Showing; a unit identifier that is
// not set (no settings file, say) never loads, and nothing is shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/World.h"

namespace ly {

class AdService;
class HouseAdView;

// What an advert load asks for. The game asks for nothing in particular: no targeting, no extras.
struct AdRequest {};

enum class AdState { Idle, Loading, Ready, Showing, Destroyed };
const char* adStateName(AdState state);

class Advert : public std::enable_shared_from_this<Advert> {
 public:
  Advert(AdService& service, std::string unitId) : service_(&service), unitId_(std::move(unitId)) {}
  virtual ~Advert() = default;
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  const std::string& unitId() const { return unitId_; }
  AdState state() const { return state_; }
  bool isLoaded() const { return state_ == AdState::Ready || state_ == AdState::Showing; }
  // Starts loading (again). Ignored once destroyed.
  void load(const AdRequest& request);
  int loadsStarted() const { return loadsStarted_; }
  // Takes the advert off the screen for good.
  void destroy();

  // Service internals.
  void finishLoading();
  double loadStartedAt() const { return loadStartedAt_; }
  virtual bool wantsView() const = 0;
  Ref<GameObject> view;

 protected:
  AdService* service_;
  std::string unitId_;
  AdState state_ = AdState::Idle;
  int loadsStarted_ = 0;
  double loadStartedAt_ = 0.0;
};

enum class BannerPosition { Top, Bottom };

// A banner of the standard size anchored at the top or bottom of the screen. It shows itself once
// loaded unless hidden; hide and show work before and after the load.
class BannerView : public Advert {
 public:
  BannerView(AdService& service, std::string unitId, BannerPosition position)
      : Advert(service, std::move(unitId)), position_(position) {}
  BannerPosition position() const { return position_; }
  void show() { hidden_ = false; }
  void hide() { hidden_ = true; }
  bool hidden() const { return hidden_; }
  // On the screen now.
  bool visible() const { return isLoaded() && !hidden_; }
  bool wantsView() const override { return visible(); }

 private:
  BannerPosition position_;
  bool hidden_ = false;
};

// A full-screen advert: shown once loaded, until the player closes it with its close button.
// Shown, it stays up over a scene change until it is closed, as a phone's advert overlay does.
class Interstitial : public Advert {
 public:
  using Advert::Advert;
  // Shows a loaded advert; does nothing while it is not loaded. Counts every call that found it
  // loaded.
  void show();
  int showCalls() const { return showCalls_; }
  // The player closed it: off the screen, then the closed listeners are called.
  void close();
  // Called after the player closes the advert, while `owner` still exists.
  void listenClosed(Component& owner, std::function<void()> fn);
  bool wantsView() const override { return state_ == AdState::Showing; }

 private:
  struct Listener {
    Ref<Component> owner;
    std::function<void()> fn;
  };
  std::vector<Listener> closedListeners_;
  int showCalls_ = 0;
};

struct AdSettings {
  std::string bannerUnit;
  std::string interstitialUnit;
  float loadSeconds = 1.f;         // real seconds from a load to Ready
  float closeButtonSeconds = 2.f;  // real seconds an interstitial shows before its close button
};

class AdService : public WorldSystem {
 public:
  explicit AdService(World& world) : world_(world) {}

  void configure(const AdSettings& settings) { settings_ = settings; }
  const AdSettings& settings() const { return settings_; }

  std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerPosition position);
  std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId);

  // Finishes loads whose time has come and puts on the screen what should be there.
  void frameStart() override;

  // Advert internals.
  World& world() { return world_; }
  void keepWhileShowing(std::shared_ptr<Advert> advert, bool keep);

 private:
  World& world_;
  AdSettings settings_;
  std::vector<std::weak_ptr<Advert>> adverts_;
  std::vector<std::shared_ptr<Advert>> showing_;
};

// A unit identifier of the advert service's form: publisher, a slash, the unit's number.
bool isAdUnitId(const std::string& text);

}  // namespace ly
