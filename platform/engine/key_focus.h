// Playing without a pointer: which stop the keys act on, and the focus ring drawn around it.
//
// The stops are the controls a finger could tap now (an active Button with a handler whose
// middle no panel covers) in reading order, top row first, and before them the board when
// the scene has one that takes keys now (a KeyStop). Tab and Shift+Tab (and the arrows away
// from the board) move between them, Enter taps the focused control in the frame's tap step,
// as a finger's tap would; on the board the arrows and Enter go to the board itself, which
// reads them as its key of the frame. Escape goes to the board while it holds a car, and is
// the back key otherwise.
//
// The focus shows from the first key press (which only shows it) until the pointer moves or
// presses. When a pop-up opens or closes the focus starts again at the topmost pop-up's
// first control. The ring is made on first use, on a canvas of its own over everything,
// and takes no presses.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/inspector.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace tp {

class Scene;

// On the ring's object "KeyFocus": the control it stands around, for the runner's dump.
class FocusRing : public Component {
  TP_COMPONENT_NAMED(FocusRing, "KeyFocus")
 public:
  ObjectRef focused;
  void inspect(Inspector& in) override { in.field("focused", focused); }
};

// A part of the world that takes keys as one focus stop: the board.
struct KeyStop {
  ObjectRef owner;                // the stop ends with this object
  std::function<bool()> open;     // takes keys now (not paused)
  std::function<Vec2()> middle;   // world point; a panel drawn over it hides the stop
  std::function<bool()> holding;  // holds a car, which Escape puts back first
};

class KeyFocus {
 public:
  // Queued for the frames to come, one key a frame.
  void press(Key key) { queue_.push_back(key); }
  void set_stop(KeyStop stop) { stop_ = std::move(stop); }

  // Start of a frame, with its pointer: routes the next queued key. True when it is the
  // back key for the pop-ups (the scene then presses its back key).
  bool begin_frame(const Scene& scene, const PointerState& pointer);
  // The key the board takes this frame, if any.
  std::optional<Key> stop_key() const { return stop_key_; }
  // The control that Enter taps in this frame's tap step (none most frames).
  ObjectRef take_tap() { return std::exchange(tap_, ObjectRef{}); }
  // Whether the board's cursor shows: the focus is shown and stands on the board.
  bool stop_shown() const { return shown_ && on_stop_; }
  // Whether Escape now goes to the board (it holds a car) rather than to the pop-ups.
  bool stop_takes_back(const Scene& scene) const;
  // End of a frame: the focus moves off what is gone, the ring follows its control.
  void end_frame(Scene& scene);
  // The scene's objects are gone: so are the focus, the board's stop and the ring.
  void scene_cleared();

 private:
  struct Stops {
    bool board = false;              // the board is the first stop
    std::vector<ObjectRef> controls;  // then these, in reading order
    std::size_t count() const { return controls.size() + (board ? 1 : 0); }
  };
  Stops stops(const Scene& scene) const;
  bool stop_available(const Scene& scene) const;
  // The focus is on a board that takes no keys for the moment.
  bool board_busy(const Stops& stops) const;
  // The focus's index among the stops, or none when it is not among them.
  std::optional<std::size_t> index_in(const Stops& stops) const;
  void focus_at(const Stops& stops, std::size_t index);
  // The first stop of the topmost pop-up, else the first stop.
  void focus_first(const Scene& scene, const Stops& stops);
  void place_ring(Scene& scene);

  std::deque<Key> queue_;
  KeyStop stop_;
  bool shown_ = false;
  bool on_stop_ = false;  // the focus is on the board
  ObjectRef control_;     // else on this control
  ObjectRef back_seen_;   // the back key's control when the focus last moved
  std::optional<Key> stop_key_;
  ObjectRef tap_;
  std::optional<Vec2> last_pointer_;
  ObjectRef ring_;
};

}  // namespace tp
