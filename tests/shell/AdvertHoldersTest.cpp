// The advert holders on the local advert service: banners shown and hidden, interstitials shown
// once loaded, and a fresh one loading as soon as the player closes the last.
#include <gtest/gtest.h>

#include "app/Components.h"
#include "host/ads/HouseAdView.h"
#include "host/content/BuildSettings.h"
#include "host/core/Log.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"
#include "shell/BannerHolder.h"
#include "shell/InterstitialHolder.h"

namespace ly {
namespace {

// Each test gets a fresh world from the fixture, adds one holder component by its registered name,
// steps the world in fixed frames of a sixtieth of a second, and checks the result from two sides:
// the state of the advert object the holder keeps, and whether the advert's view can be found in
// the world. Waits are counted in frames worked out from the load and close-button delays below.
// The component names and the build settings must be in place before a holder is made, so the
// fixture does both first. One fixture serves two suites through aliases, which lets each suite
// run over its own list of component names.
constexpr float kFrame = 1.f / 60.f;
constexpr float kLoadSeconds = 0.5f;
constexpr float kCloseButtonSeconds = 1.f;

class AdvertFixture : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // makeHolder creates components from a string, so the names have to be registered before any
    // test body runs.
    registerAllComponents();
    BuildSettings settings;
    settings.adverts = {"house/1001", "house/2001", kLoadSeconds, kCloseButtonSeconds};
    useBuildSettings(world, settings);
  }
  template <class Holder>
  Holder& makeHolder() {
    // Holder must be the class registered under the parameter's name, or a base of it, for the
    // cast to succeed. The check is an EXPECT because ASSERT macros return without a value and
    // cannot be used in a function that returns a reference.
    Component* c = world.createObject("Ads").addComponent(GetParam());
    EXPECT_NE(c, nullptr) << GetParam();
    return *dynamic_cast<Holder*>(c);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(kFrame);
  }
  // Taps the centre of a UI object as the player would.
  void tap(const std::string& path) {
    GameObject* o = world.find(path);
    ASSERT_NE(o, nullptr) << path;
    Vec2 at = o->getComponent<RectTransform>()->screenCenter();
    // Press and release each get a tick of their own, so a tap takes two frames and the world sees
    // the pointer down before it goes up.
    world.input().pointer({0, PointerSample::Kind::Down, at});
    world.tick(kFrame);
    world.input().pointer({0, PointerSample::Kind::Up, at});
    world.tick(kFrame);
  }
  // The cast drops the fraction, and in single precision 0.5 / (1/60) lands just under 30, giving
  // 29. The 2 added makes 31 frames, about 0.517 s, which is past the load time.
  int framesToLoad() const { return static_cast<int>(kLoadSeconds / kFrame) + 2; }

  // Declared before the world so that it is built first and destroyed last, and is in place while
  // the world is set up and torn down.
  LogCapture log;
  World world;
};

using InterstitialHolders = AdvertFixture;
using BannerHolders = AdvertFixture;

TEST_P(InterstitialHolders, ReklamAcFalseDoesNothing) {
  auto& holder = makeHolder<InterstitialHolder>();
  frames(1);
  holder.ReklamAc(false);
  EXPECT_FALSE(log.contains("Çalıştı"));
  EXPECT_FALSE(holder.isRoutineRunning("ReklamiGoster"));
  // The load needs no call to ReklamAc: it runs to Ready by itself, and the advert stays off
  // screen.
  frames(framesToLoad());
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Ready);
  EXPECT_EQ(world.find(HouseAdView::kInterstitialName), nullptr);
}

TEST_P(InterstitialHolders, ReklamAcBeforeTheLoadShowsOnTheFirstLoadedFrame) {
  auto& holder = makeHolder<InterstitialHolder>();
  frames(1);
  ASSERT_EQ(holder.reklamObjesi()->state(), AdState::Loading);
  holder.ReklamAc(true);
  EXPECT_TRUE(log.contains("Çalıştı")) << "logged at the call, before any frame";
  EXPECT_TRUE(holder.isRoutineRunning("ReklamiGoster"));
  int frame = 0;
  // The 600 frames are a cap of ten seconds so that a load that never ends fails the checks below
  // instead of hanging. The view is looked for before each step, while the advert is still not
  // loaded.
  for (; frame < 600 && !holder.reklamObjesi()->isLoaded(); ++frame) {
    EXPECT_EQ(world.find(HouseAdView::kInterstitialName), nullptr) << "frame " << frame;
    frames(1);
  }
  // The frame in which it reported loaded has already shown it.
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Showing) << "after " << frame << " frames";
  EXPECT_NE(world.find(HouseAdView::kInterstitialName), nullptr);
  // Accepts a load seen two frames early or late, roughly 28 to 32 frames for half a second.
  EXPECT_NEAR(frame * kFrame, kLoadSeconds, 2 * kFrame);
  EXPECT_FALSE(holder.isRoutineRunning("ReklamiGoster"));
}

TEST_P(InterstitialHolders, TwoCallsBeforeTheLoadBothShowOnceItLoads) {
  auto& holder = makeHolder<InterstitialHolder>();
  frames(1);
  holder.ReklamAc(true);
  holder.ReklamAc(true);
  frames(framesToLoad());
  // The second call is not swallowed by the wait already running: each one ends in its own show
  // call, and the repeated show leaves the advert Showing.
  EXPECT_EQ(holder.reklamObjesi()->showCalls(), 2);
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Showing);
  EXPECT_FALSE(holder.isRoutineRunning("ReklamiGoster"));
}

TEST_P(InterstitialHolders, TheWaitGoesOnWhileThePlayIsPaused) {
  auto& holder = makeHolder<InterstitialHolder>();
  frames(1);
  // With the time scale at 0 no scaled time passes, so both the load and the holder's wait have to
  // advance on unscaled time to finish.
  world.setTimeScale(0.f);
  holder.ReklamAc(true);
  frames(framesToLoad());
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Showing);
  // The close button comes after its delay of real time, paused or not.
  GameObject* close = world.find(std::string(HouseAdView::kInterstitialName) + "/" + HouseAdView::kClosePath);
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf());
  frames(static_cast<int>(kCloseButtonSeconds / kFrame) + 1);
  EXPECT_TRUE(close->activeSelf());
}

TEST_P(InterstitialHolders, ClosedByThePlayerTheNextLoadStartsAtOnce) {
  auto& holder = makeHolder<InterstitialHolder>();
  frames(1);
  holder.ReklamAc(true);
  // 31 frames for the load and 60 for the close button's delay, so the button is there to be
  // tapped.
  frames(framesToLoad() + static_cast<int>(kCloseButtonSeconds / kFrame) + 1);
  // This copy keeps the closed advert alive after the holder replaces it, so its state can still
  // be read and the new advert cannot reuse its address and pass for the same one.
  std::shared_ptr<Interstitial> shown = holder.reklamObjesi();
  ASSERT_EQ(shown->state(), AdState::Showing);
  tap(std::string(HouseAdView::kInterstitialName) + "/" + HouseAdView::kClosePath);
  EXPECT_NE(holder.reklamObjesi(), shown) << "a fresh advert replaces the closed one";
  EXPECT_EQ(shown->state(), AdState::Destroyed);
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Loading);
  EXPECT_EQ(holder.reklamObjesi()->loadsStarted(), 1);
  EXPECT_EQ(world.find(HouseAdView::kInterstitialName), nullptr);
  // The next call shows the new one once it is ready.
  holder.ReklamAc(true);
  frames(framesToLoad());
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Showing);
  EXPECT_TRUE(log.errors().empty());
}

TEST_P(InterstitialHolders, AShownAdvertStaysUpOverTheNextSceneUntilClosed) {
  world.setSceneLoader([](World& w, const SceneRequest&) { w.createObject("Next scene"); });
  auto& holder = makeHolder<InterstitialHolder>();
  frames(framesToLoad());
  holder.ReklamAc(true);
  // The holder goes with the old scene, so its reference must not be used from the next frame on.
  // The remaining checks look only at the world and the log.
  world.requestScene("next");
  frames(1);
  ASSERT_NE(world.find("Next scene"), nullptr);
  // Drawn again in the new scene, whose close button waits its delay afresh.
  frames(static_cast<int>(kCloseButtonSeconds / kFrame) + 3);
  ASSERT_NE(world.find(HouseAdView::kInterstitialName), nullptr) << "the advert is drawn over the new scene";
  tap(std::string(HouseAdView::kInterstitialName) + "/" + HouseAdView::kClosePath);
  EXPECT_EQ(world.find(HouseAdView::kInterstitialName), nullptr);
  EXPECT_TRUE(log.errors().empty()) << "the closed event finds its holder gone and asks for nothing";
}

TEST_P(InterstitialHolders, WithoutAUnitIdentifierNothingLoadsOrShows) {
  // Replaces the fixture's settings with defaults that name no advert units. It has to come before
  // the holder is made.
  useBuildSettings(world, BuildSettings{});
  auto& holder = makeHolder<InterstitialHolder>();
  frames(1);
  holder.ReklamAc(true);
  // Ten seconds of frames, after which the advert is still Loading and the routine still waits,
  // without an error logged.
  frames(600);
  EXPECT_EQ(holder.reklamObjesi()->state(), AdState::Loading);
  EXPECT_TRUE(holder.isRoutineRunning("ReklamiGoster"));
  EXPECT_EQ(world.find(HouseAdView::kInterstitialName), nullptr);
  EXPECT_TRUE(log.errors().empty());
}

// Runs every test of this suite once for each name, so both components must behave alike.
INSTANTIATE_TEST_SUITE_P(Holders, InterstitialHolders, ::testing::Values("reklamx", "ReklamInterstitial"));

TEST_P(BannerHolders, LoadsAtTheTopAndShowsOnceLoaded) {
  auto& holder = makeHolder<BannerHolder>();
  frames(1);
  ASSERT_TRUE(holder.reklamObjesi());
  EXPECT_EQ(holder.reklamObjesi()->position(), BannerPosition::Top);
  EXPECT_EQ(holder.reklamObjesi()->unitId(), "house/1001");
  EXPECT_EQ(world.find(HouseAdView::kBannerName), nullptr) << "nothing shows while it loads";
  frames(framesToLoad());
  GameObject* view = world.find(HouseAdView::kBannerName);
  ASSERT_NE(view, nullptr);
  world.system<UiSystem>().afterLatePhase();
  auto corners = world.find(std::string(HouseAdView::kBannerName) + "/Strip")->getComponent<RectTransform>()->screenCorners();
  // Screen y grows upward, so the top edge is at the screen's height. Corner 1 is one of the
  // strip's top corners.
  EXPECT_NEAR(corners[1].y, world.system<UiSystem>().screenSize().y, 0.5f) << "the strip's top is the screen's top";
}

TEST_P(BannerHolders, HiddenThenShownAgainIsTheSameBannerWithNoNewLoad) {
  auto& holder = makeHolder<BannerHolder>();
  frames(framesToLoad());
  // Kept to compare with the holder's banner after hiding and showing: the same pointer and a load
  // count still at 1 show that the banner was reused.
  std::shared_ptr<BannerView> first = holder.reklamObjesi();
  ASSERT_TRUE(first->visible());
  holder.bannerkapat();
  frames(1);
  EXPECT_FALSE(first->visible());
  EXPECT_EQ(world.find(HouseAdView::kBannerName), nullptr);
  holder.bannerac();
  frames(1);
  EXPECT_EQ(holder.reklamObjesi(), first);
  EXPECT_TRUE(first->visible());
  EXPECT_EQ(first->loadsStarted(), 1);
  EXPECT_NE(world.find(HouseAdView::kBannerName), nullptr);
}

TEST_P(BannerHolders, TheBannerGoesWithItsScene) {
  world.setSceneLoader([](World& w, const SceneRequest&) { w.createObject("Next scene"); });
  auto& holder = makeHolder<BannerHolder>();
  frames(framesToLoad());
  // Holding the banner here lets its state be read after the scene change has taken the holder
  // away. Unlike a shown interstitial, it is not drawn again in the next scene.
  std::shared_ptr<BannerView> banner = holder.reklamObjesi();
  world.requestScene("next");
  frames(2);
  EXPECT_EQ(banner->state(), AdState::Destroyed);
  EXPECT_EQ(world.find(HouseAdView::kBannerName), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Holders, BannerHolders, ::testing::Values("banner", "bannerx"));

}  // namespace
}  // namespace ly
