#pragma once
// The level end of a mission: an object tagged "win" reaching its trigger volume shows the
// level-success panel, whose buttons record the level's stars and completion, move on to the
// level selection, replay, go home or to free mode, set the graphics quality, clear the delivery
// count, open the store pages (links of the build settings) and quit.
#include <string>

#include "host/core/Component.h"
#include "host/core/Describe.h"

namespace ly {

class win : public Component {
 public:
  bool completeLevel = false;
  int starsCount = 0;  // stars Execute records
  Ref<GameObject> levelbasarili;  // the level-success panel

  static void describe(TypeBuilder<win>& t);

  void onTriggerEnter(Collider& other) override;

  void Execute();
  void levelatla();
  void tekrargame();
  void home();
  void levelsec();
  void serbest();
  void yuksek();
  void orta();
  void dusuk();
  void sayacsil();
  void rateus();
  void moreoyun();
  void ciks();
};

}  // namespace ly
