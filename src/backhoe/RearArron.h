#pragma once
// Every powered part at the back of the backhoe loader: the two rear legs, the sliding base of
// the arm, its four turning joints and a second slide, worked from on-screen hold buttons and key
// chords, with the seven hydraulic cylinders kept aimed and the hydraulic sound's pitch. Other
// parts of the loader set the pitch of its sound, `audioF`, too.
#include "host/core/Component.h"
#include "host/core/Describe.h"
#include "host/input/Keys.h"

namespace ly {

class AudioSource;

class RearArron : public Component {
 public:
  // Which stored angle a joint turns; each joint has its own type, with the same members.
  enum class RotAxis_Arrow1 { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow2 { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow3 { XAxis = 0, YAxis = 1, ZAxis = 2 };
  enum class RotAxis_Arrow4 { XAxis = 0, YAxis = 1, ZAxis = 2 };

  static void describe(TypeBuilder<RearArron>& t);

  void onFirstFrame() override;
  void onFrame() override;
  void onLateFrame() override;

  // One frame's step of each part; they touch neither the sound nor the hold flags.
  void RearliftupL();
  void RearliftdowenL();
  void RearliftupR();
  void RearliftdowenR();
  void Arrow0up();
  void Arrow0dowen();
  void Arrow1up();
  void Arrow1dowen();
  void Arrow2up();
  void Arrow2dowen();
  void Arrow3up();
  void Arrow3dowen();
  void Arrow4up();
  void Arrow4dowen();
  void Arrow5up();
  void Arrow5dowen();

  // On-screen buttons: each press sets its hold flag(s), the matching release clears them.
  void arkakaldirbuton();
  void arkakaldirbutondur();
  void arkaindirbuton();
  void arkaindirdurbuton();
  void kepcebirac();
  void kepcebiracdur();
  void kepcekapats();
  void kepcekapatdur();
  void arkakepcesabirsol();
  void arkakepcesabirsoldur();
  void arkakepcesabitsag();
  void arkakepcesabitsagdur();
  void bombirileriac();
  void bombirileriacdur();
  void bombirgeriac();
  void bombirgeriacdur();
  void bomikiileriac();
  void bomikiileriacdur();
  void bomikigeriac();
  void bomikigeriacdur();
  void bomkokac();
  void bombacdur();
  void bomkokkapat();
  void bombkokkapatdur();
  void arkabomacs();
  void arkabomacdur();
  void arkabomkapat();
  void arkabomkapatdur();

  Ref<Transform> targetA_L;
  Ref<Transform> targetB_R;
  float speed = 0.f;  // m/s of both legs
  KeyCode KeyFOR_L = KeyCode::None;
  KeyCode KeyAB_L = KeyCode::None;
  KeyCode KeyBAK_L = KeyCode::None;
  Vec3 forwardPos_L{0.f};
  Vec3 rearPos_L{0.f};
  KeyCode KeyFOR_R = KeyCode::None;
  KeyCode KeyAB_R = KeyCode::None;
  KeyCode KeyBAK_R = KeyCode::None;
  Vec3 forwardPos_R{0.f};
  Vec3 rearPos_R{0.f};

  Ref<Transform> arrow0;
  KeyCode KeyFOR_Arrow = KeyCode::None;
  KeyCode KeyAB_Arrow = KeyCode::None;
  KeyCode KeyBAK_Arrow = KeyCode::None;
  Vec3 forwardPos_Arrow{0.f};
  Vec3 rearPos_Arrow{0.f};
  float speedRear_Arron = 0.f;

  Ref<Transform> Arrow1;
  KeyCode KeyFOR_Arrow1 = KeyCode::None;
  KeyCode KeyAB_Arrow1 = KeyCode::None;
  KeyCode KeyBAK_Arrow1 = KeyCode::None;
  float speedRear_Arrow1 = 0.f;
  float minValue_Arrow1 = 0.f;
  float maxValue_Arrow1 = 0.f;

 private:
  Vec3 myRotation_Arrow1{0.f};

 public:
  RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;

  Ref<Transform> Arrow2;
  KeyCode KeyFOR_Arrow2 = KeyCode::None;
  KeyCode KeyAB_Arrow2 = KeyCode::None;
  KeyCode KeyBAK_Arrow2 = KeyCode::None;
  float speedRear_Arrow2 = 0.f;
  float minValue_Arrow2 = 0.f;
  float maxValue_Arrow2 = 0.f;

 private:
  Vec3 myRotation_Arrow2{0.f};

 public:
  RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;

  Ref<Transform> Arrow3;
  KeyCode KeyFOR_Arrow3 = KeyCode::None;
  KeyCode KeyAB_Arrow3 = KeyCode::None;
  KeyCode KeyBAK_Arrow3 = KeyCode::None;
  float speedRear_Arrow3 = 0.f;
  float minValue_Arrow3 = 0.f;
  float maxValue_Arrow3 = 0.f;

 private:
  Vec3 myRotation_Arrow3{0.f};

 public:
  RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;

  Ref<Transform> Arrow4;
  KeyCode KeyFOR_Arrow4 = KeyCode::None;
  KeyCode KeyAB_Arrow4 = KeyCode::None;
  KeyCode KeyBAK_Arrow4 = KeyCode::None;
  float speedRear_Arrow4 = 0.f;
  float minValue_Arrow4 = 0.f;
  float maxValue_Arrow4 = 0.f;

 private:
  Vec3 myRotation_Arrow4{0.f};

 public:
  RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;

  Ref<Transform> arrow5;
  KeyCode KeyFOR_Arrow5 = KeyCode::None;
  KeyCode KeyAB_Arrow5 = KeyCode::None;
  KeyCode KeyBAK_Arrow5 = KeyCode::None;
  Vec3 forwardPos_Arrow5{0.f};
  Vec3 rearPos_Arrow5{0.f};
  float speedRear_Arron5 = 0.f;

  // The two ends of each hydraulic cylinder; a cylinder with a missing end is not aimed.
  Ref<Transform> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1D, Piston2D, Piston1C,
      Piston2C, Det1D, Det2D, Det1C, Det2C;

  // The hydraulic sound: the audio source of this component's own object from the first frame.
  Ref<AudioSource> audioF;

 private:
  bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false, kepceac = false,
       kepcekapat = false, kepcesol = false, kepcesag = false, bombirileri = false, bombirgeri = false,
       bomikiileri = false, bomikigeri = false, bombac = false, bombkapat = false, arkakovaac = false,
       arkakovakapat = false;

  float frameDelta() const;
  AudioSource& hydraulicSound() const;
};

}  // namespace ly
