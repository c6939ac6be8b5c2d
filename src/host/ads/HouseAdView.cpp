/*
 * Builds adverts out of ordinary UI objects, each under a canvas root of its own that is returned
 * to the advert service. Both kinds share the small helpers for boxes, fills and labels. Only an
 * interstitial's root carries the HouseAdView component, which times the close button; a banner is
 * plain objects with nothing to update. Pressing the button goes to the advert's close(), and it
 * is the advert, not the view, that destroys the root.
 */
#include "host/ads/HouseAdView.h"

#include "host/ads/AdService.h"
#include "host/core/Registry.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace ly {

namespace {
// Above every canvas of the scenes.
constexpr int kBannerOrder = 900;
// Higher than the banner's order, so an interstitial also covers a banner that is still showing.
constexpr int kInterstitialOrder = 1000;

// Placement of one element, in the order the brace lists below rely on: anchors, pivot, offset
// from the anchor, then size. Where the two anchors differ, size is added to the stretched span
// instead of being the whole extent.
struct Box {
  Vec2 anchorMin, anchorMax, pivot, position, size;
};

GameObject& element(World& world, const std::string& name, Transform* parent, const Box& box) {
  GameObject& o = world.createObject(name, parent);
  auto& rect = o.addComponent<RectTransform>();
  rect.anchorMin = box.anchorMin;
  rect.anchorMax = box.anchorMax;
  rect.pivot = box.pivot;
  rect.anchoredPosition = box.position;
  rect.sizeDelta = box.size;
  return o;
}

// Returns the image so that a caller can replace the default corner radius of 12. takesPointers
// decides whether the element catches presses or lets them through to what lies beneath.
Image& fill(GameObject& o, Color color, ImageShape shape, bool takesPointers) {
  auto& image = o.addComponent<Image>();
  image.color = color;
  image.shape = shape;
  image.cornerRadius = 12.f;
  image.raycastTarget = takesPointers;
  return image;
}

// Text is a child object with its own box, because the parent usually carries an Image already.
// Wrapping is on, so long wording breaks within the box's width.
void label(World& world, GameObject& parent, const std::string& name, const std::string& text, const Box& box,
           float fontSize, Color color, bool bold) {
  GameObject& o = element(world, name, &parent.transform(), box);
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  t.wrap = true;
}

GameObject& canvasRoot(World& world, const char* name, int order) {
  GameObject& root = world.createObject(name);
  auto& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1280.f, 720.f};
  canvas.matchWidthOrHeight = 1.f;
  canvas.sortOrder = order;
  return root;
}

const Vec2 kCentre{0.5f, 0.5f};
const Color kAdTag{255, 196, 0, 255};
}  // namespace

void HouseAdView::describe(TypeBuilder<HouseAdView>& t) {
  t.about("A house advert drawn by the local advert service: a banner strip, or an interstitial with its close button after a delay.");
}

GameObject& HouseAdView::makeBanner(World& world, const BannerView& banner) {
  GameObject& root = canvasRoot(world, kBannerName, kBannerOrder);
  bool top = banner.position() == BannerPosition::Top;
  // One point serves as both anchors and as the pivot, so the strip touches the edge and lies
  // wholly inside the screen: (0.5, 1) for the top, (0.5, 0) for the bottom.
  Vec2 edge{0.5f, top ? 1.f : 0.f};
  // The standard banner, 640 x 64 canvas units, centred on the screen's edge.
  GameObject& strip = element(world, "Strip", &root.transform(), {edge, edge, edge, {0.f, 0.f}, {640.f, 64.f}});
  fill(strip, {24, 32, 44, 235}, ImageShape::Rectangle, true);
  GameObject& tag = element(world, "Tag", &strip.transform(), {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {10.f, 0.f}, {40.f, 24.f}});
  fill(tag, kAdTag, ImageShape::RoundedRectangle, false).cornerRadius = 5.f;
  label(world, tag, "Text", "Ad", {{0.f, 0.f}, {1.f, 1.f}, kCentre, {0.f, 0.f}, {0.f, 0.f}}, 16.f, {20, 20, 20, 255}, true);
  // Stretched over the strip, then narrowed to clear the tag: 640 - 72 leaves 568 units, and the
  // shift of 24 puts them from 60 to 628. The tag ends at 50, which leaves a gap of 10.
  label(world, strip, "Text", "LIFTYARD  -  free mode: the whole yard, no clock",
        {{0.f, 0.f}, {1.f, 1.f}, kCentre, {24.f, 0.f}, {-72.f, 0.f}}, 20.f, {240, 240, 240, 255}, false);
  return root;
}

// The advert must already be owned by a shared_ptr, since shared_from_this() is called on it
// below.
GameObject& HouseAdView::makeInterstitial(World& world, Interstitial& advert, float closeButtonSeconds) {
  GameObject& root = canvasRoot(world, kInterstitialName, kInterstitialOrder);
  // The dimmed screen takes every press, so nothing beneath is worked while the advert is up.
  GameObject& shade = element(world, "Shade", &root.transform(), {{0.f, 0.f}, {1.f, 1.f}, kCentre, {0.f, 0.f}, {0.f, 0.f}});
  fill(shade, {6, 10, 16, 235}, ImageShape::Rectangle, true);
  GameObject& card = element(world, "Card", &root.transform(), {kCentre, kCentre, kCentre, {0.f, 0.f}, {760.f, 420.f}});
  fill(card, {30, 42, 58, 255}, ImageShape::RoundedRectangle, true).cornerRadius = 18.f;
  GameObject& band = element(world, "Band", &card.transform(), {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 120.f}});
  fill(band, {232, 160, 24, 255}, ImageShape::RoundedRectangle, false).cornerRadius = 18.f;
  label(world, band, "Title", "LIFTYARD", {{0.f, 0.f}, {1.f, 1.f}, kCentre, {0.f, 0.f}, {0.f, 0.f}}, 64.f, {24, 24, 28, 255}, true);
  // Measured from the card's bottom, the pitch runs from 130 to 270. The band starts at 300 and
  // the close button ends at 72, so changing any of these heights means checking the others.
  label(world, card, "Pitch", "Three stars on every crane mission?\nSet the outriggers, mind the swing, land it soft.",
        {kCentre, kCentre, kCentre, {0.f, -10.f}, {680.f, 140.f}}, 28.f, {235, 235, 235, 255}, false);
  GameObject& tag = element(world, "Tag", &card.transform(), {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {16.f, 16.f}, {56.f, 28.f}});
  fill(tag, kAdTag, ImageShape::RoundedRectangle, false).cornerRadius = 6.f;
  label(world, tag, "Text", "Ad", {{0.f, 0.f}, {1.f, 1.f}, kCentre, {0.f, 0.f}, {0.f, 0.f}}, 18.f, {20, 20, 20, 255}, true);

  // The names "Card" and "Close" together form kClosePath, so renaming either object means
  // changing that constant too.
  GameObject& close = element(world, "Close", &card.transform(), {{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {-16.f, 16.f}, {160.f, 56.f}});
  fill(close, {236, 238, 240, 255}, ImageShape::RoundedRectangle, true);
  label(world, close, "Text", "Close", {{0.f, 0.f}, {1.f, 1.f}, kCentre, {0.f, 0.f}, {0.f, 0.f}}, 26.f, {20, 24, 30, 255}, true);
  auto& button = close.addComponent<Button>();
  auto& view = root.addComponent<HouseAdView>();
  view.advert_ = std::static_pointer_cast<Interstitial>(advert.shared_from_this());
  view.closeButton_ = close.ref();
  view.closeButtonSeconds_ = closeButtonSeconds;
  // The button holds the advert weakly, so an open view does not keep it alive and a press after
  // it has gone does nothing.
  std::weak_ptr<Interstitial> weak = view.advert_;
  button.onPress.listen(view, [weak] {
    if (auto a = weak.lock()) a->close();
  });
  // With no delay the button is there from the start; otherwise it stays inactive until onFrame()
  // turns it on.
  close.setActive(closeButtonSeconds <= 0.f);
  return root;
}

// Counts unscaled time from this view's own creation, so an interstitial rebuilt after a scene
// change waits the full delay again. With a delay of 2 seconds and frames of 0.5, the button
// appears on the fourth frame. The activeSelf() test keeps it from being switched on again every
// frame.
void HouseAdView::onFrame() {
  shownFor_ += world().time().unscaledDelta;
  if (GameObject* close = closeButton_.get())
    if (!close->activeSelf() && shownFor_ + 1e-6f >= closeButtonSeconds_) close->setActive(true);
}

}  // namespace ly
