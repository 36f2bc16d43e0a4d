// The one way every window over a scene opens, pauses the board and closes: a template
// copied under a canvas keeping its own local placement, a two-step springy scale tied to
// the copy's life, the board's pause flag (board_pause.h) raised by the opener or by the
// pop-up's first frame, and closing by removing the first object that carries the
// pop-up's tag. With it, the look-ups every subsystem shares: the scene's language and
// its sound effects.
//
//   // a button's tap handler opening a Japanese/English pair under "Canvas":
//   ObjectRef copy = popup::open(scene(), popup::choose(scene(), howto_j, howto_e),
//                                popup::find_canvas(scene()));
//   // the copy's root component, when created:
//   popup::pop_in(self(), popup::PopIn::Standard);
//   // its close control:
//   popup::resume(GameController);
//   popup::close(scene(), "howto");
//
// NOTE: the pause flag is one bool, not a count, and every close clears it. So that two
// pausing pop-ups open together (the start-day how-to and the rating dialog on a third
// start, or a menu opened over the how-to) do not free the board under the one still
// open, each pausing pop-up marks its root with hold_pause(); a close that removes a
// marked pop-up, a control's resume(puzzle, control) and a marked pop-up's removal step
// each raise the flag again while another marked pop-up is open.
#pragma once

#include <string_view>

#include "platform/engine/easing.h"
#include "platform/engine/math.h"
#include "platform/engine/object_def.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/tween.h"

namespace tp {

class Scene;
class GameObject;
class SoundEffects;
class BoardPause;

namespace popup {

// The pop-in variants. Standard ends at scale (1, 1, 1) and Flat at (1, 1, 0), both
// started when the copy is created; WidthHeight tweens x and y together to 1 and leaves
// the depth scale as the template had it, started on the copy's first frame.
enum class PopIn { Standard, Flat, WidthHeight };

// The tags by which pop-ups are found again to be closed.
inline constexpr std::string_view kPopupTag = "popup";
inline constexpr std::string_view kHowtoTag = "howto";
inline constexpr std::string_view kMenuTag = "Set_menu";

// Seconds from the start of a pop-in to its end scale.
inline constexpr float kPopInSeconds = 0.7f;

// japanese of the scene's "_ScriptFolder"; false (English) in a scene without one.
bool is_japanese(const Scene& scene);
// The member of a Japanese/English pair that the scene's language picks.
const Template& choose(const Scene& scene, const Template& j, const Template& e);

// The scene object "Canvas", looked up now (openers that hold no canvas of their own).
ObjectRef find_canvas(const Scene& scene);
// Copies the template into the scene under `canvas`, keeping the copy's own local
// position and scale relative to it (at top level when `canvas` is none). Returns the
// copy's root; none for an empty template.
ObjectRef open(Scene& scene, const Template& t, ObjectRef canvas);

// Starts the pop-in on `target` as one sequence bound to its life: removing the pop-up
// stops its animation.
SequenceHandle pop_in(ObjectRef target, PopIn variant);

// One scale step of a two-step bounce.
struct ScaleStep {
  Vec3 to;
  float seconds;
  Ease curve;
};
// Scales `target` through two steps in sequence, bound to its life (the pop-ins, and the
// settings button's own bounce).
SequenceHandle bounce(ObjectRef target, ScaleStep first, ScaleStep second);

// The board's pause flag, on the scene object "GameController"; none where the scene has
// no puzzle (the title scene).
ComponentRef<BoardPause> find_pause(const Scene& scene);
// The sound effects of "_ScriptFolder"; none in a scene without them.
ComponentRef<SoundEffects> find_sounds(const Scene& scene);
// Raises / clears the board's pause flag; nothing where there is no puzzle.
void pause(const ComponentRef<BoardPause>& puzzle);
void resume(const ComponentRef<BoardPause>& puzzle);
// What a control inside a pop-up uses to let the board go, before or after its pop-up is
// removed: the flag stays raised while another pop-up that holds the pause (one the
// control is not inside) is open.
void resume(const ComponentRef<BoardPause>& puzzle, const GameObject& control);

// Marks `popup_root` as a pop-up that keeps the board paused while it is open: a close of
// another pop-up then leaves the pause raised. The mark goes with the pop-up.
void hold_pause(GameObject& popup_root);
// True while a marked pop-up is open (neither it nor any ancestor removed or inactive).
bool pause_held(const Scene& scene);

// Removes the first active scene object with this tag. False, and nothing removed,
// when no object carries it.
bool close(Scene& scene, std::string_view tag);
// What a control inside a pop-up uses: removes the nearest of `control` and its
// ancestors that carries the tag, so that with two pop-ups of one tag open (the level-cap
// notice and the settings menu share "Set_menu") a close removes its own; falls back to
// the first object with the tag when the control is not inside one. A control that is
// itself already removed closes nothing.
bool close_own(GameObject& control, std::string_view tag);

}  // namespace popup
}  // namespace tp
