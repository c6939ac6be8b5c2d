#pragma once
// A forklift yard built in code for the delivery loop's components: a game manager with its
// labels, the time-mode clock, a spawner with spawn points 50 m apart and one cargo template, the
// finish marker with its delivery zone, the guide arrow and the fork platform. The triggers meet
// nothing by themselves (their masks are empty): a test moves the forks and the cargo by calling
// the trigger hooks as the physics would, one physics step per frame.
#include <string>
#include <vector>

#include "app/Components.h"
#include "cargo/SpawnCargoRandom.h"
#include "cargo/StartTimerDown.h"
#include "cargo/TimerScript.h"
#include "cargo/arrowDirection.h"
#include "cargo/cargoFinish.h"
#include "cargo/targetChangeColor.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/render/MeshRenderer.h"
#include "host/store/SaveStore.h"
#include "host/ui/Switch.h"
#include "host/ui/Text.h"
#include "shell/GameManager.h"

namespace ly {

class Yard {
 public:
  static constexpr float kDt = 1.f / 50.f;

  // `gameMode` is what the menu stored ("" for none).
  explicit Yard(const std::string& gameMode, int spawnPoints = 3, float timerValue = 60.f) {
    registerAllComponents();
    world.time().fixedDelta = kDt;
    if (!gameMode.empty()) preferences(world).set(pref::GameMode, gameMode);
    world.beginLoad();
    GameObject& manager = world.createObject("GameManager");
    GameManager& gm = manager.addComponent<GameManager>();
    gm.panelGameOver = hidden("GameOverPanel").ref();
    gm.txtCollected = label("Collected");
    gm.txtMoney = label("Money");
    gm.cargo = label("CargoCount");
    gm.chkSoundT = world.createObject("Sound").addComponent<Switch>().refAs<Switch>();
    gm.chkMusicT = world.createObject("Music").addComponent<Switch>().refAs<Switch>();

    GameObject& clockObject = world.createObject("Clock");
    clock = &clockObject.addComponent<TimerScript>();
    clock->TimerValue = timerValue;
    clock->txtTimer = label("ClockLabel");
    clock->_gamemanager = gm.refAs<GameManager>();

    GameObject& holder = hidden("Templates");
    GameObject& pallet = world.createObject("Pallet", &holder.transform());
    pallet.setTag("Cargo");
    pallet.addComponent<BoxCollider>().mask = CollisionMask{0};
    GameObject& pickUp = world.createObject("PickUp", &pallet.transform());
    pickUp.addComponent<StartTimerDown>();
    BoxCollider& pickUpTrigger = pickUp.addComponent<BoxCollider>();
    pickUpTrigger.isTrigger = true;
    pickUpTrigger.mask = CollisionMask{0};

    marker = &world.createObject("Target");
    marker->setTag("Finish");
    GameObject& ring = world.createObject("Ring", &marker->transform());
    ring.addComponent<MeshRenderer>();
    GameObject& post = world.createObject("Post", &marker->transform());
    post.addComponent<MeshRenderer>();
    GameObject& zoneObject = world.createObject("Zone", &marker->transform());
    BoxCollider& zoneTrigger = zoneObject.addComponent<BoxCollider>();
    zoneTrigger.isTrigger = true;
    zoneTrigger.mask = CollisionMask{0};
    zone = &zoneObject.addComponent<cargoFinish>();
    colour = &zoneObject.addComponent<targetChangeColor>();
    colour->_rend = {ring.getComponent<MeshRenderer>()->refAs<MeshRenderer>(),
                     post.getComponent<MeshRenderer>()->refAs<MeshRenderer>()};

    GameObject& warehouse = world.createObject("Warehouse");
    warehouse.transform().setPosition({0.f, 0.f, 200.f});
    arrow = &world.createObject("Arrow").addComponent<arrowDirection>();
    arrow->target = warehouse.nodeRef();

    GameObject& forks = world.createObject("Forks");
    forks.setTag("ForkPlatform");
    forks.transform().setPosition({0.f, -50.f, 0.f});
    forkCollider = &forks.addComponent<BoxCollider>();
    forkCollider->mask = CollisionMask{0};

    GameObject& spawnerObject = world.createObject("Spawner");
    spawner = &spawnerObject.addComponent<SpawnCargoRandom>();
    for (int i = 0; i < spawnPoints; ++i) {
      GameObject& point = world.createObject("Point" + std::to_string(i));
      point.transform().setPosition({50.f * static_cast<float>(i), 0.f, 10.f});
      spawner->spawnPoints.push_back(point.nodeRef());
    }
    spawner->cargoPrefabs = {pallet.nodeRef()};
    spawner->finishPrefabs = marker->ref();
    world.endLoad();
    frame();
  }

  GameObject& hidden(const std::string& name) {
    GameObject& o = world.createObject(name);
    o.setActive(false);
    return o;
  }
  Ref<Text> label(const std::string& name) { return world.createObject(name).addComponent<Text>().refAs<Text>(); }

  // The one cargo in play that is not being removed (the last spawned).
  GameObject& cargo() {
    std::vector<GameObject*> all = world.findAllWithTag("Cargo");
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (!(*it)->destroyed()) return **it;
    throw std::runtime_error("no cargo in play");
  }
  Collider& cargoBody(GameObject& c) { return *c.getComponent<BoxCollider>(); }
  StartTimerDown& pickUpOf(GameObject& c) { return *c.transform().find("PickUp")->gameObject().getComponent<StartTimerDown>(); }
  void forksIntoPickUp(GameObject& c) { pickUpOf(c).onTriggerEnter(*forkCollider); }
  void forksOutOfPickUp(GameObject& c) { pickUpOf(c).onTriggerLeave(*forkCollider); }
  void forksOutOfZone() { zone->onTriggerLeave(*forkCollider); }

  void frame() { world.tick(kDt); }
  // Frames in which `resting` lies in the zone (a trigger stay each physics step).
  void frames(int n, Ref<GameObject> resting = {}) {
    for (int i = 0; i < n; ++i) {
      if (GameObject* r = resting.get(); r && !r->destroyed()) zone->onTriggerStay(cargoBody(*r));
      frame();
    }
  }
  // Gone: freed at the end of the frame that removed it.
  static bool gone(const Ref<GameObject>& o) { return !o.get(); }
  int delivered() { return GameManager::Instance->collectedCargo(); }
  float countdown() { return zone->timeDown; }
  static Vec3 flat(Vec3 v) { return {v.x, 0.f, v.z}; }

  World world;
  TimerScript* clock = nullptr;
  GameObject* marker = nullptr;
  cargoFinish* zone = nullptr;
  targetChangeColor* colour = nullptr;
  arrowDirection* arrow = nullptr;
  BoxCollider* forkCollider = nullptr;
  SpawnCargoRandom* spawner = nullptr;
};

}  // namespace ly
