/*
 * Swings three covers between a closed and an open pose. The first frame takes the covers'
 * starting rotations as targets, a key press turns those targets by the opening angles and flips
 * the flag a, and every frame moves each cover part of the way to its target. The key handling
 * changes only the targets, so a press can come mid-swing without a jump.
 */
#include "vehicles/Trailer2.h"

#include "crane/KeyController.h"
#include "host/audio/AudioSource.h"
#include "host/audio/ClipField.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

namespace {
// The side covers hinge along the body's length, the back cover across it.
constexpr Vec3 kSideHinge{0.f, 0.f, 1.f};
constexpr Vec3 kBackHinge{-1.f, 0.f, 0.f};
constexpr float kFollowScale = 10.f;
}  // namespace

void Trailer2::describe(TypeBuilder<Trailer2>& t) {
  t.about("The second trailer body: its three covers open and close on the cover key.");
  using C = Trailer2;
  t.field("keyControllerScript", &C::keyControllerScript).about("the key bindings record (the cover key)")
      .field("cover0", &C::cover0).about("the left cover")
      .field("cover1", &C::cover1).about("the right cover")
      .field("cover2", &C::cover2).about("the back cover")
      .field("angelFB_coverLeft", &C::angelFB_coverLeft).about("opening angle of the left cover", "deg").range(0, 180)
      .field("angelFB_coverRight", &C::angelFB_coverRight)
          .about("opening angle of the right cover", "deg").range(0, 180)
      .field("angelFB_coverBack", &C::angelFB_coverBack).about("opening angle of the back cover", "deg").range(0, 180)
      .field("coverSound", &C::coverSound).about("optional: the audio source the covers' door sound plays on")
      .field("coverClip", &C::coverClip).about("the sound of the covers starting to swing")
      .field("smooth", &C::smooth).about("follow rate of the covers (times 10, per second)").runtime()
      .field("tRotation_coverLeft", &C::tRotation_coverLeft).about("where the left cover is going").runtime()
      .field("tRotation_coverRight", &C::tRotation_coverRight).about("where the right cover is going").runtime()
      .field("tRotation_coverBack", &C::tRotation_coverBack).about("where the back cover is going").runtime()
      .field("a", &C::a).about("the covers are closed: the next press opens them").runtime();
}

void Trailer2::onFirstFrame() {
  // Without this the covers would swing to the identity rotation at the start; the pose found here
  // counts as closed because a starts true.
  tRotation_coverLeft = cover0->localRotation();
  tRotation_coverRight = cover1->localRotation();
  tRotation_coverBack = cover2->localRotation();
}

void Trailer2::onFrame() {
  if (world().input().pressed(keyControllerScript->openTrailer)) {
    const float opening = a ? 1.f : -1.f;
    // Left and right turn opposite ways about the same hinge. With angelFB_coverLeft at 90, one
    // press turns the left target by -90 and the next by +90, back to where it began; changing the
    // angle between the two would leave it off.
    tRotation_coverLeft = tRotation_coverLeft * angleAxis(-opening * angelFB_coverLeft, kSideHinge);
    tRotation_coverRight = tRotation_coverRight * angleAxis(opening * angelFB_coverRight, kSideHinge);
    tRotation_coverBack = tRotation_coverBack * angleAxis(-opening * angelFB_coverBack, kBackHinge);
    a = !a;
    if (coverSound) coverSound->playOneShot(coverClip, 1.f);
  }
  // With smooth at 0.3, a 0.02 s frame gives 0.06: a cover goes about 6 percent of what is left
  // and slows as it nears the target.
  const float follow = smooth * kFollowScale * world().time().delta;
  cover0->setLocalRotation(nlerp(cover0->localRotation(), tRotation_coverLeft, follow));
  cover1->setLocalRotation(nlerp(cover1->localRotation(), tRotation_coverRight, follow));
  cover2->setLocalRotation(nlerp(cover2->localRotation(), tRotation_coverBack, follow));
}

}  // namespace ly
