/*
 * Slides one part toward either of two local end positions, driven by two kinds of input that
 * share one pair of step methods. The button handlers merely set or clear a hold flag; the
 * movement waits for onFrame, which reads the flags first and the key chords second. The field and
 * handler table is a template so that a twin type can register the same members.
 */
#include "backhoe/MovePos.h"

#include "backhoe/MotionRules.h"
#include "backhoe/moveposyeni.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

template <class C>
void MovePos::describeSlide(TypeBuilder<C>& t) {
  t.field("target", &MovePos::target).about("the sliding part")
      .field("speed", &MovePos::speed).about("how fast it slides", "m/s").range(0, 10)
      .field("KeyFOR", &MovePos::KeyFOR).about("key that, with the chord, extends it to its forward end")
      .field("KeyAB", &MovePos::KeyAB).about("chord key")
      .field("KeyBAK", &MovePos::KeyBAK).about("key that, with the chord, shortens it to its rear end")
      .field("forwardPos", &MovePos::forwardPos).about("the extended end (local position)", "m")
      .field("rearPos", &MovePos::rearPos).about("the shortened end (local position)", "m")
      .field("uzat", &MovePos::uzat).about("hold: extending").runtime()
      .field("kisalt", &MovePos::kisalt).about("hold: shortening").runtime();
  t.handler("birincikoluzaltbuton", &MovePos::birincikoluzaltbuton).about("press: extend the arm section")
      .handler("birincikoluzaltbutondur", &MovePos::birincikoluzaltbutondur).about("release: stop extending")
      .handler("birincikolkisaltbuton", &MovePos::birincikolkisaltbuton).about("press: shorten the arm section")
      .handler("birincikolkisaltbutondur", &MovePos::birincikolkisaltbutondur).about("release: stop shortening");
}

// Explicit instantiation: the template's body is in this source file, so a call for moveposyeni
// from another source file would not link without this line.
template void MovePos::describeSlide<moveposyeni>(TypeBuilder<moveposyeni>& t);

void MovePos::describe(TypeBuilder<MovePos>& t) {
  t.about("A part sliding between two positions (an arm section that extends and shortens), from hold buttons and a key chord.");
  describeSlide(t);
}

void MovePos::birincikoluzaltbuton() { uzat = true; }
void MovePos::birincikoluzaltbutondur() { uzat = false; }
void MovePos::birincikolkisaltbuton() { kisalt = true; }
void MovePos::birincikolkisaltbutondur() { kisalt = false; }

void MovePos::birincikoluzalt() { MotionRules::slideStep(*target, forwardPos, speed * world().time().delta); }
void MovePos::birincikolkisalt() { MotionRules::slideStep(*target, rearPos, speed * world().time().delta); }

// Buttons and chords are tested separately, so a button and its matching chord held together take
// two steps: at 2 m/s and a 0.02 s frame, 0.04 m is asked for twice.
void MovePos::onFrame() {
  if (uzat) birincikoluzalt();
  if (kisalt) birincikolkisalt();
  const Input& input = world().input();
  if (MotionRules::chordActs(input, KeyAB, KeyFOR)) birincikoluzalt();
  if (MotionRules::chordActs(input, KeyAB, KeyBAK)) birincikolkisalt();
}

}  // namespace ly
