/*
 * Runs adverts from load to display. The service hands out shared adverts and remembers them
 * through weak pointers; frameStart() then ends loads whose delay has passed and makes or destroys
 * views until each matches its advert's wantsView(). An interstitial on the screen is also held
 * strongly in showing_, so it outlives a caller that drops its pointer. Load, destroy and close
 * each give up that hold when they end the showing.
 */
#include "host/ads/AdService.h"

#include <algorithm>
#include <cctype>

#include "host/ads/HouseAdView.h"

namespace ly {

const char* adStateName(AdState state) {
  switch (state) {
    case AdState::Idle: return "Idle";
    case AdState::Loading: return "Loading";
    case AdState::Ready: return "Ready";
    case AdState::Showing: return "Showing";
    case AdState::Destroyed: return "Destroyed";
  }
  return "?";
}

// Accepts a non-empty publisher of letters, digits, '-', '_' or '.', one slash, then digits to the
// end. "pub-1/42" passes; "/42" and "pub-1/" fail on the empty side, and a second slash fails as a
// non-digit.
bool isAdUnitId(const std::string& text) {
  size_t slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) return false;
  for (size_t i = 0; i < slash; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
  }
  return std::all_of(text.begin() + static_cast<long>(slash) + 1, text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

void Advert::load(const AdRequest&) {
  if (state_ == AdState::Destroyed) return;
  bool wasShowing = state_ == AdState::Showing;
  state_ = AdState::Loading;
  ++loadsStarted_;
  loadStartedAt_ = service_->world().time().unscaledTime;
  // Reloading a shown advert ends its showing. Its view is left for the next frameStart(), which
  // finds wantsView() false and removes it.
  if (wasShowing) service_->keepWhileShowing(shared_from_this(), false);
}

void Advert::finishLoading() {
  if (state_ == AdState::Loading) state_ = AdState::Ready;
}

void Advert::destroy() {
  if (state_ == AdState::Destroyed) return;
  bool wasShowing = state_ == AdState::Showing;
  state_ = AdState::Destroyed;
  if (GameObject* v = view.get()) service_->world().destroy(*v);
  view = {};
  if (wasShowing) service_->keepWhileShowing(shared_from_this(), false);
}

void Interstitial::show() {
  if (!isLoaded()) return;
  // Counted before the Showing test, so a repeated call adds to the count without building a
  // second view.
  ++showCalls_;
  if (state_ == AdState::Showing) return;
  state_ = AdState::Showing;
  service_->keepWhileShowing(shared_from_this(), true);
  view = HouseAdView::makeInterstitial(service_->world(), *this, service_->settings().closeButtonSeconds).ref();
}

void Interstitial::close() {
  if (state_ != AdState::Showing) return;
  // A listener may let go of this advert; it lives until the listeners are done.
  std::shared_ptr<Advert> self = shared_from_this();
  // Leaving Showing before the listeners run makes a nested close() return at once, and lets a
  // listener call load() without its new state being overwritten here.
  state_ = AdState::Idle;
  if (GameObject* v = view.get()) service_->world().destroy(*v);
  view = {};
  service_->keepWhileShowing(self, false);
  // Iterating over a copy keeps the loop valid if a listener registers another. The originals stay
  // registered for later closings.
  std::vector<Listener> listeners = closedListeners_;
  for (auto& l : listeners)
    if (Component* owner = l.owner.get()) service_->world().guarded(*owner, "advert closed", l.fn);
}

void Interstitial::listenClosed(Component& owner, std::function<void()> fn) {
  closedListeners_.push_back({owner.refAs<Component>(), std::move(fn)});
}

std::shared_ptr<BannerView> AdService::createBanner(const std::string& unitId, BannerPosition position) {
  auto banner = std::make_shared<BannerView>(*this, unitId, position);
  adverts_.push_back(banner);
  return banner;
}

std::shared_ptr<Interstitial> AdService::createInterstitial(const std::string& unitId) {
  auto advert = std::make_shared<Interstitial>(*this, unitId);
  adverts_.push_back(advert);
  return advert;
}

// Adding twice or removing what is absent does nothing, so callers need not know whether the
// advert is held.
void AdService::keepWhileShowing(std::shared_ptr<Advert> advert, bool keep) {
  auto it = std::find(showing_.begin(), showing_.end(), advert);
  if (keep && it == showing_.end()) showing_.push_back(std::move(advert));
  if (!keep && it != showing_.end()) showing_.erase(it);
}

void AdService::frameStart() {
  double now = world_.time().unscaledTime;
  std::erase_if(adverts_, [](const std::weak_ptr<Advert>& w) { return w.expired(); });
  for (size_t i = 0; i < adverts_.size(); ++i) {
    std::shared_ptr<Advert> advert = adverts_[i].lock();
    if (!advert) continue;
    // With a load begun at 10.0 and a delay of 1 second, the advert turns Ready on the first frame
    // at or after 11.0; 1e-9 absorbs rounding. This precedes the view test, so a banner appears in
    // the frame that finishes its load.
    if (advert->state() == AdState::Loading && isAdUnitId(advert->unitId()) &&
        now - advert->loadStartedAt() + 1e-9 >= settings_.loadSeconds)
      advert->finishLoading();
    bool hasView = advert->view.get() != nullptr;
    if (advert->wantsView() && !hasView) {
      // A banner that just loaded, or a shown interstitial whose view went with the last scene.
      if (auto* banner = dynamic_cast<BannerView*>(advert.get()))
        advert->view = HouseAdView::makeBanner(world_, *banner).ref();
      else if (auto* interstitial = dynamic_cast<Interstitial*>(advert.get()))
        advert->view = HouseAdView::makeInterstitial(world_, *interstitial, settings_.closeButtonSeconds).ref();
    } else if (!advert->wantsView() && hasView) {
      world_.destroy(*advert->view.get());
      advert->view = {};
    }
  }
}

}  // namespace ly
