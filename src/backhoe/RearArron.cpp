/*
 * Drives the powered rear parts of a backhoe loader from two inputs, hold flags set by button
 * handlers and key chords listed in a table, which both end in the same one-frame step methods.
 * Slides step toward a local end position, while joints apply a signed angle to Euler angles
 * stored in the component. onFirstFrame has to run before any step, since it fills those angles
 * and finds the audio source. onFrame then serves the held buttons and after them the key groups,
 * and onLateFrame aims the cylinders once the parts have moved.
 */
#include "backhoe/RearArron.h"

#include "backhoe/MotionRules.h"
#include "backhoe/RotAxisField.h"
#include "host/audio/AudioSource.h"
#include "host/core/Registry.h"
#include "host/core/World.h"

namespace ly {

// Each joint's axis enum is a separate type, so each needs its own FieldTraits specialization even
// though the members match. They stand before describe, which registers fields of these types: a
// specialization has to be declared before the first use that would instantiate the general
// template. Another joint with its own enum needs another one here.
template <>
struct FieldTraits<RearArron::RotAxis_Arrow1> : RotAxisField<RearArron::RotAxis_Arrow1> {};
template <>
struct FieldTraits<RearArron::RotAxis_Arrow2> : RotAxisField<RearArron::RotAxis_Arrow2> {};
template <>
struct FieldTraits<RearArron::RotAxis_Arrow3> : RotAxisField<RearArron::RotAxis_Arrow3> {};
template <>
struct FieldTraits<RearArron::RotAxis_Arrow4> : RotAxisField<RearArron::RotAxis_Arrow4> {};

namespace {

using Step = void (RearArron::*)();

// A key group: its chord key, and each direction's key with the step it runs.
struct KeyGroup {
  // These are pointers to members, not key values, so one constant table serves every instance and
  // a key changed at run time counts from the next frame. The table is built outside the class, so
  // the members it names have to stay public.
  KeyCode RearArron::*chord;
  KeyCode RearArron::*forwardKey;
  // A step takes no arguments and looks up its own part, end or limits, and speed, which is what
  // lets slides and joints share one table.
  Step forward;
  KeyCode RearArron::*backKey;
  // A row that leaves out its last entries would still compile, with null member pointers in their
  // place, and calling through one is undefined behaviour, so each row fills all five.
  Step back;
};

// In the order the frame handles them.
constexpr KeyGroup kKeyGroups[] = {
    {&RearArron::KeyAB_L, &RearArron::KeyFOR_L, &RearArron::RearliftupL, &RearArron::KeyBAK_L, &RearArron::RearliftdowenL},
    {&RearArron::KeyAB_R, &RearArron::KeyFOR_R, &RearArron::RearliftupR, &RearArron::KeyBAK_R, &RearArron::RearliftdowenR},
    {&RearArron::KeyAB_Arrow, &RearArron::KeyFOR_Arrow, &RearArron::Arrow0up, &RearArron::KeyBAK_Arrow,
     &RearArron::Arrow0dowen},
    {&RearArron::KeyAB_Arrow1, &RearArron::KeyFOR_Arrow1, &RearArron::Arrow1up, &RearArron::KeyBAK_Arrow1,
     &RearArron::Arrow1dowen},
    {&RearArron::KeyAB_Arrow2, &RearArron::KeyFOR_Arrow2, &RearArron::Arrow2up, &RearArron::KeyBAK_Arrow2,
     &RearArron::Arrow2dowen},
    {&RearArron::KeyAB_Arrow3, &RearArron::KeyFOR_Arrow3, &RearArron::Arrow3up, &RearArron::KeyBAK_Arrow3,
     &RearArron::Arrow3dowen},
    {&RearArron::KeyAB_Arrow4, &RearArron::KeyFOR_Arrow4, &RearArron::Arrow4up, &RearArron::KeyBAK_Arrow4,
     &RearArron::Arrow4dowen},
    {&RearArron::KeyAB_Arrow5, &RearArron::KeyFOR_Arrow5, &RearArron::Arrow5up, &RearArron::KeyBAK_Arrow5,
     &RearArron::Arrow5dowen},
};

}  // namespace

// Being a member, this function can take the address of the private hold flags and stored angles,
// which code outside the class could not.
void RearArron::describe(TypeBuilder<RearArron>& t) {
  t.about("The backhoe loader's rear work: legs, sliding arm base, four arm joints and a second slide, from hold "
          "buttons and key chords, with its hydraulic cylinders and sound.");
  // The names follow two patterns that are easy to mix up. The sliding base is arrow0, yet its
  // keys and ends carry a plain _Arrow and its speed is speedRear_Arron, in m/s. The joints are
  // Arrow1 to Arrow4, with speeds such as speedRear_Arrow1 in deg/s. The unit matters when values
  // are copied across: 30 turns a joint 30 degrees in a second but would send a slide 30 metres.
  t.field("targetA_L", &RearArron::targetA_L).about("the left rear leg (stabiliser)")
      .field("targetB_R", &RearArron::targetB_R).about("the right rear leg")
      .field("speed", &RearArron::speed).about("how fast both legs slide", "m/s")
      .field("KeyFOR_L", &RearArron::KeyFOR_L).about("left leg: key that, with its chord, moves it to its forward end")
      .field("KeyAB_L", &RearArron::KeyAB_L).about("left leg: chord key held with a direction key")
      .field("KeyBAK_L", &RearArron::KeyBAK_L).about("left leg: key that, with its chord, moves it to its rear end")
      .field("forwardPos_L", &RearArron::forwardPos_L).about("left leg's forward end (local position)", "m")
      .field("rearPos_L", &RearArron::rearPos_L).about("left leg's rear end (local position)", "m")
      .field("KeyFOR_R", &RearArron::KeyFOR_R).about("right leg: key toward its forward end, with its chord")
      .field("KeyAB_R", &RearArron::KeyAB_R).about("right leg: chord key")
      .field("KeyBAK_R", &RearArron::KeyBAK_R).about("right leg: key toward its rear end, with its chord")
      .field("forwardPos_R", &RearArron::forwardPos_R).about("right leg's forward end (local position)", "m")
      .field("rearPos_R", &RearArron::rearPos_R).about("right leg's rear end (local position)", "m")
      .field("arrow0", &RearArron::arrow0).about("the sliding base of the arm")
      .field("KeyFOR_Arrow", &RearArron::KeyFOR_Arrow).about("base slide: key toward its forward end, with its chord")
      .field("KeyAB_Arrow", &RearArron::KeyAB_Arrow).about("base slide: chord key")
      .field("KeyBAK_Arrow", &RearArron::KeyBAK_Arrow).about("base slide: key toward its rear end, with its chord")
      .field("forwardPos_Arrow", &RearArron::forwardPos_Arrow).about("base slide's forward end, its buttons' left (local position)", "m")
      .field("rearPos_Arrow", &RearArron::rearPos_Arrow).about("base slide's rear end, its buttons' right (local position)", "m")
      .field("speedRear_Arron", &RearArron::speedRear_Arron).about("how fast the base slides", "m/s")
      .field("Arrow1", &RearArron::Arrow1).about("arm joint 1, turned by its stored angles")
      .field("KeyFOR_Arrow1", &RearArron::KeyFOR_Arrow1).about("joint 1: key that, with its chord, increases its angle")
      .field("KeyAB_Arrow1", &RearArron::KeyAB_Arrow1).about("joint 1: chord key")
      .field("KeyBAK_Arrow1", &RearArron::KeyBAK_Arrow1).about("joint 1: key that, with its chord, decreases its angle")
      .field("speedRear_Arrow1", &RearArron::speedRear_Arrow1).about("joint 1's turning speed", "deg/s")
      .field("minValue_Arrow1", &RearArron::minValue_Arrow1).about("joint 1's lower angle limit", "deg")
      .field("maxValue_Arrow1", &RearArron::maxValue_Arrow1).about("joint 1's upper angle limit", "deg")
      .field("myRotation_Arrow1", &RearArron::myRotation_Arrow1).about("joint 1's stored Euler angles", "deg").runtime()
      .field("myRotAxis_Arrow1", &RearArron::myRotAxis_Arrow1).about("which stored angle joint 1 turns")
      .field("Arrow2", &RearArron::Arrow2).about("arm joint 2 (its buttons: boom one forward and back, boom root)")
      .field("KeyFOR_Arrow2", &RearArron::KeyFOR_Arrow2).about("joint 2: key that, with its chord, increases its angle")
      .field("KeyAB_Arrow2", &RearArron::KeyAB_Arrow2).about("joint 2: chord key")
      .field("KeyBAK_Arrow2", &RearArron::KeyBAK_Arrow2).about("joint 2: key that, with its chord, decreases its angle")
      .field("speedRear_Arrow2", &RearArron::speedRear_Arrow2).about("joint 2's turning speed", "deg/s")
      .field("minValue_Arrow2", &RearArron::minValue_Arrow2).about("joint 2's lower angle limit", "deg")
      .field("maxValue_Arrow2", &RearArron::maxValue_Arrow2).about("joint 2's upper angle limit", "deg")
      .field("myRotation_Arrow2", &RearArron::myRotation_Arrow2).about("joint 2's stored Euler angles", "deg").runtime()
      .field("myRotAxis_Arrow2", &RearArron::myRotAxis_Arrow2).about("which stored angle joint 2 turns")
      .field("Arrow3", &RearArron::Arrow3).about("arm joint 3 (its buttons: boom two forward and back)")
      .field("KeyFOR_Arrow3", &RearArron::KeyFOR_Arrow3).about("joint 3: key that, with its chord, increases its angle")
      .field("KeyAB_Arrow3", &RearArron::KeyAB_Arrow3).about("joint 3: chord key")
      .field("KeyBAK_Arrow3", &RearArron::KeyBAK_Arrow3).about("joint 3: key that, with its chord, decreases its angle")
      .field("speedRear_Arrow3", &RearArron::speedRear_Arrow3).about("joint 3's turning speed", "deg/s")
      .field("minValue_Arrow3", &RearArron::minValue_Arrow3).about("joint 3's lower angle limit", "deg")
      .field("maxValue_Arrow3", &RearArron::maxValue_Arrow3).about("joint 3's upper angle limit", "deg")
      .field("myRotation_Arrow3", &RearArron::myRotation_Arrow3).about("joint 3's stored Euler angles", "deg").runtime()
      .field("myRotAxis_Arrow3", &RearArron::myRotAxis_Arrow3).about("which stored angle joint 3 turns")
      .field("Arrow4", &RearArron::Arrow4).about("arm joint 4 (its buttons: the rear bucket)")
      .field("KeyFOR_Arrow4", &RearArron::KeyFOR_Arrow4).about("joint 4: key that, with its chord, increases its angle")
      .field("KeyAB_Arrow4", &RearArron::KeyAB_Arrow4).about("joint 4: chord key")
      .field("KeyBAK_Arrow4", &RearArron::KeyBAK_Arrow4).about("joint 4: key that, with its chord, decreases its angle")
      .field("speedRear_Arrow4", &RearArron::speedRear_Arrow4).about("joint 4's turning speed", "deg/s")
      .field("minValue_Arrow4", &RearArron::minValue_Arrow4).about("joint 4's lower angle limit", "deg")
      .field("maxValue_Arrow4", &RearArron::maxValue_Arrow4).about("joint 4's upper angle limit", "deg")
      .field("myRotation_Arrow4", &RearArron::myRotation_Arrow4).about("joint 4's stored Euler angles", "deg").runtime()
      .field("myRotAxis_Arrow4", &RearArron::myRotAxis_Arrow4).about("which stored angle joint 4 turns")
      .field("arrow5", &RearArron::arrow5).about("the second slide (keys only)")
      .field("KeyFOR_Arrow5", &RearArron::KeyFOR_Arrow5).about("second slide: key toward its forward end, with its chord")
      .field("KeyAB_Arrow5", &RearArron::KeyAB_Arrow5).about("second slide: chord key")
      .field("KeyBAK_Arrow5", &RearArron::KeyBAK_Arrow5).about("second slide: key toward its rear end, with its chord")
      .field("forwardPos_Arrow5", &RearArron::forwardPos_Arrow5).about("second slide's forward end (local position)", "m")
      .field("rearPos_Arrow5", &RearArron::rearPos_Arrow5).about("second slide's rear end (local position)", "m")
      .field("speedRear_Arron5", &RearArron::speedRear_Arron5).about("how fast the second slide moves", "m/s")
      .field("Piston1F", &RearArron::Piston1F).about("cylinder F: first end")
      .field("Piston2F", &RearArron::Piston2F).about("cylinder F: second end")
      .field("Piston1G", &RearArron::Piston1G).about("cylinder G: first end")
      .field("Piston2G", &RearArron::Piston2G).about("cylinder G: second end")
      .field("Piston1B", &RearArron::Piston1B).about("cylinder B: first end")
      .field("Piston2B", &RearArron::Piston2B).about("cylinder B: second end")
      .field("Piston1D", &RearArron::Piston1D).about("cylinder D: first end")
      .field("Piston2D", &RearArron::Piston2D).about("cylinder D: second end")
      .field("Piston1C", &RearArron::Piston1C).about("cylinder C: first end")
      .field("Piston2C", &RearArron::Piston2C).about("cylinder C: second end")
      .field("Det1D", &RearArron::Det1D).about("linkage cylinder D: first end")
      .field("Det2D", &RearArron::Det2D).about("linkage cylinder D: second end")
      .field("Det1C", &RearArron::Det1C).about("linkage cylinder C: first end")
      .field("Det2C", &RearArron::Det2C).about("linkage cylinder C: second end")
      .field("audioF", &RearArron::audioF).about("the hydraulic sound: this object's audio source from the first frame").runtime()
      .field("solkaldir", &RearArron::solkaldir).about("hold: left leg to its forward end").runtime()
      .field("solindir", &RearArron::solindir).about("hold: left leg to its rear end").runtime()
      .field("sagkaldir", &RearArron::sagkaldir).about("hold: right leg to its forward end").runtime()
      .field("sagindir", &RearArron::sagindir).about("hold: right leg to its rear end").runtime()
      .field("kepceac", &RearArron::kepceac).about("hold: joint 1 up").runtime()
      .field("kepcekapat", &RearArron::kepcekapat).about("hold: joint 1 down").runtime()
      .field("kepcesol", &RearArron::kepcesol).about("hold: base slide left").runtime()
      .field("kepcesag", &RearArron::kepcesag).about("hold: base slide right").runtime()
      .field("bombirileri", &RearArron::bombirileri).about("hold: joint 2 up (boom one forward)").runtime()
      .field("bombirgeri", &RearArron::bombirgeri).about("hold: joint 2 down (boom one back)").runtime()
      .field("bomikiileri", &RearArron::bomikiileri).about("hold: joint 3 up").runtime()
      .field("bomikigeri", &RearArron::bomikigeri).about("hold: joint 3 down").runtime()
      .field("bombac", &RearArron::bombac).about("hold: joint 2 up (boom root)").runtime()
      .field("bombkapat", &RearArron::bombkapat).about("hold: joint 2 down (boom root)").runtime()
      .field("arkakovaac", &RearArron::arkakovaac).about("hold: joint 4 up (rear bucket)").runtime()
      .field("arkakovakapat", &RearArron::arkakovakapat).about("hold: joint 4 down (rear bucket)").runtime();
  // Press and release names follow no single pattern, so a pair cannot be told from its spelling:
  // bomkokac is ended by bombacdur, kepcekapats by kepcekapatdur, and arkaindirbuton by
  // arkaindirdurbuton. A button wired to another pair's release leaves its own flag set, and the
  // part keeps being stepped.
  t.handler("arkakaldirbuton", &RearArron::arkakaldirbuton).about("press: both legs to their forward ends")
      .handler("arkakaldirbutondur", &RearArron::arkakaldirbutondur).about("release: stop the legs")
      .handler("arkaindirbuton", &RearArron::arkaindirbuton).about("press: both legs to their rear ends")
      .handler("arkaindirdurbuton", &RearArron::arkaindirdurbuton).about("release: stop the legs")
      .handler("kepcebirac", &RearArron::kepcebirac).about("press: joint 1 up")
      .handler("kepcebiracdur", &RearArron::kepcebiracdur).about("release: stop joint 1")
      .handler("kepcekapats", &RearArron::kepcekapats).about("press: joint 1 down")
      .handler("kepcekapatdur", &RearArron::kepcekapatdur).about("release: stop joint 1")
      .handler("arkakepcesabirsol", &RearArron::arkakepcesabirsol).about("press: slide the arm base left")
      .handler("arkakepcesabirsoldur", &RearArron::arkakepcesabirsoldur).about("release: stop the base")
      .handler("arkakepcesabitsag", &RearArron::arkakepcesabitsag).about("press: slide the arm base right")
      .handler("arkakepcesabitsagdur", &RearArron::arkakepcesabitsagdur).about("release: stop the base")
      .handler("bombirileriac", &RearArron::bombirileriac).about("press: joint 2 up")
      .handler("bombirileriacdur", &RearArron::bombirileriacdur).about("release: stop joint 2")
      .handler("bombirgeriac", &RearArron::bombirgeriac).about("press: joint 2 down")
      .handler("bombirgeriacdur", &RearArron::bombirgeriacdur).about("release: stop joint 2")
      .handler("bomikiileriac", &RearArron::bomikiileriac).about("press: joint 3 up")
      .handler("bomikiileriacdur", &RearArron::bomikiileriacdur).about("release: stop joint 3")
      .handler("bomikigeriac", &RearArron::bomikigeriac).about("press: joint 3 down")
      .handler("bomikigeriacdur", &RearArron::bomikigeriacdur).about("release: stop joint 3")
      .handler("bomkokac", &RearArron::bomkokac).about("press: joint 2 up, from the boom-root button")
      .handler("bombacdur", &RearArron::bombacdur).about("release: stop joint 2")
      .handler("bomkokkapat", &RearArron::bomkokkapat).about("press: joint 2 down, from the boom-root button")
      .handler("bombkokkapatdur", &RearArron::bombkokkapatdur).about("release: stop joint 2")
      .handler("arkabomacs", &RearArron::arkabomacs).about("press: joint 4 up (open the rear bucket)")
      .handler("arkabomacdur", &RearArron::arkabomacdur).about("release: stop joint 4")
      .handler("arkabomkapat", &RearArron::arkabomkapat).about("press: joint 4 down (curl the rear bucket)")
      .handler("arkabomkapatdur", &RearArron::arkabomkapatdur).about("release: stop joint 4");
}

// Read anew by each step. Multiplying a speed by it keeps movement independent of the frame rate:
// 0.5 m/s gives 0.01 m in a 0.02 s frame and 0.02 m in a 0.04 s frame, half a metre per second
// either way.
float RearArron::frameDelta() const { return world().time().delta; }

// Dereferences audioF, so it has to be called after onFirstFrame and with a source present.
// onFrame puts the call off as long as it can: it passes it on inside a lambda, and calls it
// directly just when the left leg's forward chord has acted.
AudioSource& RearArron::hydraulicSound() const { return *audioF; }

void RearArron::onFirstFrame() {
  // The pointer is null when the object has no audio source, and audioF then becomes an empty
  // reference. In both cases whatever audioF held before is replaced.
  AudioSource* own = getComponent<AudioSource>();
  audioF = own ? own->refAs<AudioSource>() : Ref<AudioSource>{};
  // Seeds the stored angles from the pose the joints start in. Without this they would still be
  // zero from their initializers, and a joint placed at 30 degrees would take its first step from
  // 0, with its other two angles lost as well. The class does not read localEuler again, so a
  // joint turned later by other code leaves its stored angles behind. Each joint is dereferenced
  // here, so all four have to be assigned even if one is not going to be moved.
  myRotation_Arrow1 = Arrow1->localEuler();
  myRotation_Arrow2 = Arrow2->localEuler();
  myRotation_Arrow3 = Arrow3->localEuler();
  myRotation_Arrow4 = Arrow4->localEuler();
}

// Both legs share one speed but have their own part and ends. At 0.4 m/s and a 0.02 s frame the
// step is 0.008 m, so a stroke of 0.4 m takes about 50 frames. The direction comes from the end
// position alone: "up" in these names means toward the forward end, wherever that lies.
void RearArron::RearliftupL() { MotionRules::slideStep(*targetA_L, forwardPos_L, speed * frameDelta()); }
void RearArron::RearliftdowenL() { MotionRules::slideStep(*targetA_L, rearPos_L, speed * frameDelta()); }
void RearArron::RearliftupR() { MotionRules::slideStep(*targetB_R, forwardPos_R, speed * frameDelta()); }
void RearArron::RearliftdowenR() { MotionRules::slideStep(*targetB_R, rearPos_R, speed * frameDelta()); }
// The left button and the forward key both lead here, the right button and the back key to the
// next method. Exchanging the two end positions therefore reverses buttons and keys together.
void RearArron::Arrow0up() { MotionRules::slideStep(*arrow0, forwardPos_Arrow, speedRear_Arron * frameDelta()); }
void RearArron::Arrow0dowen() { MotionRules::slideStep(*arrow0, rearPos_Arrow, speedRear_Arron * frameDelta()); }
// No hold flag leads to this slide; within this class its two steps run from the last key group.
void RearArron::Arrow5up() { MotionRules::slideStep(*arrow5, forwardPos_Arrow5, speedRear_Arron5 * frameDelta()); }
void RearArron::Arrow5dowen() { MotionRules::slideStep(*arrow5, rearPos_Arrow5, speedRear_Arron5 * frameDelta()); }

// The axis enum's number is passed as the index of the stored angle to turn, 0 for X, 1 for Y and
// 2 for Z, so its values must not be renumbered. The step is positive here: 30 deg/s over 0.02 s
// asks for 0.6 degrees.
void RearArron::Arrow1up() {
  MotionRules::angleStep(*Arrow1, myRotation_Arrow1, static_cast<int>(myRotAxis_Arrow1),
                         speedRear_Arrow1 * frameDelta(), minValue_Arrow1, maxValue_Arrow1);
}
// The same call with the step's sign turned: -30 deg/s over 0.02 s asks for -0.6 degrees. The
// limits are not exchanged with the sign; the lower one goes first in both directions.
void RearArron::Arrow1dowen() {
  MotionRules::angleStep(*Arrow1, myRotation_Arrow1, static_cast<int>(myRotAxis_Arrow1),
                         -speedRear_Arrow1 * frameDelta(), minValue_Arrow1, maxValue_Arrow1);
}
// Joint 2 has two pairs of buttons, boom one and boom root, besides its chord, and all three lead
// to this method and the next. Each active source takes its own step: at 20 deg/s and 0.02 s that
// is 0.4 degrees from one and 0.8 from two, before the limits count.
void RearArron::Arrow2up() {
  MotionRules::angleStep(*Arrow2, myRotation_Arrow2, static_cast<int>(myRotAxis_Arrow2),
                         speedRear_Arrow2 * frameDelta(), minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow2dowen() {
  MotionRules::angleStep(*Arrow2, myRotation_Arrow2, static_cast<int>(myRotAxis_Arrow2),
                         -speedRear_Arrow2 * frameDelta(), minValue_Arrow2, maxValue_Arrow2);
}
// Part, stored angles, axis, speed and both limits have to belong to the same joint. If one joint
// were stepped with another's stored angles, the two would share one record and each would start
// from where the other had left off.
void RearArron::Arrow3up() {
  MotionRules::angleStep(*Arrow3, myRotation_Arrow3, static_cast<int>(myRotAxis_Arrow3),
                         speedRear_Arrow3 * frameDelta(), minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow3dowen() {
  MotionRules::angleStep(*Arrow3, myRotation_Arrow3, static_cast<int>(myRotAxis_Arrow3),
                         -speedRear_Arrow3 * frameDelta(), minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow4up() {
  MotionRules::angleStep(*Arrow4, myRotation_Arrow4, static_cast<int>(myRotAxis_Arrow4),
                         speedRear_Arrow4 * frameDelta(), minValue_Arrow4, maxValue_Arrow4);
}
void RearArron::Arrow4dowen() {
  MotionRules::angleStep(*Arrow4, myRotation_Arrow4, static_cast<int>(myRotAxis_Arrow4),
                         -speedRear_Arrow4 * frameDelta(), minValue_Arrow4, maxValue_Arrow4);
}

// One button works both legs, so it sets two flags, although the key groups move left and right
// separately. Pressing it does not clear the opposite pair: with both buttons held, each leg is
// stepped toward its rear end and then its forward end within the same frame.
void RearArron::arkakaldirbuton() { solkaldir = sagkaldir = true; }
void RearArron::arkakaldirbutondur() { solkaldir = sagkaldir = false; }
void RearArron::arkaindirbuton() { solindir = sagindir = true; }
void RearArron::arkaindirdurbuton() { solindir = sagindir = false; }
// The handlers only record the button; nothing moves until onFrame reads the flag. A press and
// release that both fall between two frames therefore move nothing, and a flag stays set until its
// release handler runs.
void RearArron::kepcebirac() { kepceac = true; }
void RearArron::kepcebiracdur() { kepceac = false; }
void RearArron::kepcekapats() { kepcekapat = true; }
void RearArron::kepcekapatdur() { kepcekapat = false; }
void RearArron::arkakepcesabirsol() { kepcesol = true; }
void RearArron::arkakepcesabirsoldur() { kepcesol = false; }
void RearArron::arkakepcesabitsag() { kepcesag = true; }
void RearArron::arkakepcesabitsagdur() { kepcesag = false; }
// Kept apart from bombac although both lead to Arrow2up: with one shared flag, releasing either
// button would stop the joint while the other was still held.
void RearArron::bombirileriac() { bombirileri = true; }
void RearArron::bombirileriacdur() { bombirileri = false; }
void RearArron::bombirgeriac() { bombirgeri = true; }
void RearArron::bombirgeriacdur() { bombirgeri = false; }
void RearArron::bomikiileriac() { bomikiileri = true; }
void RearArron::bomikiileriacdur() { bomikiileri = false; }
void RearArron::bomikigeriac() { bomikigeri = true; }
void RearArron::bomikigeriacdur() { bomikigeri = false; }
void RearArron::bomkokac() { bombac = true; }
void RearArron::bombacdur() { bombac = false; }
void RearArron::bomkokkapat() { bombkapat = true; }
void RearArron::bombkokkapatdur() { bombkapat = false; }
void RearArron::arkabomacs() { arkakovaac = true; }
void RearArron::arkabomacdur() { arkakovaac = false; }
void RearArron::arkabomkapat() { arkakovakapat = true; }
void RearArron::arkabomkapatdur() { arkakovakapat = false; }

void RearArron::onFrame() {
  // This table sits inside the method because the flags are private and a member function may name
  // them. The rows run in this order. For a leg the rear-end step comes before the forward one;
  // for the base and the joints the "up" step comes first. Joint 2 appears in two pairs of rows,
  // one for each pair of its buttons.
  const std::pair<bool RearArron::*, Step> holds[] = {
      {&RearArron::solindir, &RearArron::RearliftdowenL}, {&RearArron::solkaldir, &RearArron::RearliftupL},
      {&RearArron::sagindir, &RearArron::RearliftdowenR}, {&RearArron::sagkaldir, &RearArron::RearliftupR},
      {&RearArron::kepceac, &RearArron::Arrow1up},        {&RearArron::kepcekapat, &RearArron::Arrow1dowen},
      {&RearArron::kepcesol, &RearArron::Arrow0up},       {&RearArron::kepcesag, &RearArron::Arrow0dowen},
      {&RearArron::bombirileri, &RearArron::Arrow2up},    {&RearArron::bombirgeri, &RearArron::Arrow2dowen},
      {&RearArron::bomikiileri, &RearArron::Arrow3up},    {&RearArron::bomikigeri, &RearArron::Arrow3dowen},
      {&RearArron::bombac, &RearArron::Arrow2up},         {&RearArron::bombkapat, &RearArron::Arrow2dowen},
      {&RearArron::arkakovaac, &RearArron::Arrow4up},     {&RearArron::arkakovakapat, &RearArron::Arrow4dowen},
  };
  // The rows do not exclude each other, so several parts can move in one frame. Opposite flags
  // both run too: away from its limits, a joint asked for 0.4 degrees up and 0.4 down ends where
  // it began.
  for (auto [flag, step] : holds)
    if (this->*flag) (this->*step)();

  const Input& input = world().input();
  // The return type is spelled out because the lambda would otherwise return an AudioSource by
  // value and need a copy of it. Passing a callable instead of a reference leaves audioF untouched
  // until keyGroup asks for the sound.
  auto sound = [this]() -> AudioSource& { return hydraulicSound(); };
  // The key groups do not ask whether a button has already moved the part, so button and chord add
  // up: a leg at 0.4 m/s in a 0.02 s frame is asked for 0.008 m by each.
  for (const KeyGroup& group : kKeyGroups) {
    // Keys and steps are resolved through this instance on each pass. The result reports the
    // forward direction, which the check below needs; the group is then recognised by its step, so
    // giving the left leg's row another forward step would also silence its start of the sound.
    bool forwardActed = MotionRules::keyGroup(
        input, this->*group.chord, this->*group.forwardKey, this->*group.backKey, [&] { (this->*group.forward)(); },
        [&] { (this->*group.back)(); }, sound);
    // The left leg's forward chord also starts the hydraulic sound. Started again every frame
    // it would only ever play its first few milliseconds, so a sound already playing goes on.
    if (forwardActed && group.forward == &RearArron::RearliftupL && !hydraulicSound().isPlaying())
      hydraulicSound().play();
  }
}

// The parts move in onFrame, so aiming waits for the late frame; done earlier, a cylinder could
// point at where its ends were before the step and trail behind the arm. It runs whether or not an
// input was active, so ends moved by other components are followed as well.
void RearArron::onLateFrame() {
  // The ends are handed over as references and not dereferenced first, unlike the parts in the
  // step methods. That lets an unassigned end reach cylinderPair, where the pair is passed over,
  // so a model without one of these cylinders can leave its fields empty.
  MotionRules::cylinderPair(Piston1F, Piston2F);
  MotionRules::cylinderPair(Piston1G, Piston2G);
  MotionRules::cylinderPair(Piston1B, Piston2B);
  MotionRules::cylinderPair(Piston1C, Piston2C);
  MotionRules::cylinderPair(Piston1D, Piston2D);
  // The linkage pairs reuse the letters D and C but are separate cylinders, with ends of their
  // own.
  MotionRules::cylinderPair(Det1D, Det2D);
  MotionRules::cylinderPair(Det1C, Det2C);
}

}  // namespace ly
