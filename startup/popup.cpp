// The pop-up pattern's steps.
#include "startup/popup.h"

#include "platform/engine/scene.h"
#include "startup/board_pause.h"
#include "startup/scene_language.h"
#include "startup/sound_effects.h"

namespace tp::popup {

bool is_japanese(const Scene& scene) {
  auto language = scene.find_component<SceneLanguage>("_ScriptFolder");
  return language && language->japanese();
}

const Template& choose(const Scene& scene, const Template& j, const Template& e) { return is_japanese(scene) ? j : e; }

ObjectRef find_canvas(const Scene& scene) { return scene.find("Canvas"); }

ObjectRef open(Scene& scene, const Template& t, ObjectRef canvas) { return scene.instantiate(t, canvas); }

SequenceHandle bounce(ObjectRef target, ScaleStep first, ScaleStep second) {
  if (!target) return {};
  Tweens& tweens = target->scene().tweens();
  SequenceHandle s = tweens.sequence(target);
  s.append(tweens.scale(target, first.to, first.seconds).ease(first.curve))
      .append(tweens.scale(target, second.to, second.seconds).ease(second.curve));
  return s;
}

SequenceHandle pop_in(ObjectRef target, PopIn variant) {
  if (!target) return {};
  switch (variant) {
    case PopIn::Standard:
      return bounce(target, {{1.1f, 1.1f, 1}, 0.1f, Ease::OutBack}, {{1, 1, 1}, 0.6f, Ease::OutElastic});
    case PopIn::Flat:
      return bounce(target, {{1.1f, 1.1f, 0}, 0.1f, Ease::OutBack}, {{1, 1, 0}, 0.6f, Ease::OutElastic});
    case PopIn::WidthHeight: {
      Tweens& tweens = target->scene().tweens();
      SequenceHandle s = tweens.sequence(target);
      s.append(tweens.scale_x(target, 1.1f, 0.1f).ease(Ease::OutBack))
          .join(tweens.scale_y(target, 1.1f, 0.1f).ease(Ease::OutBack))
          .append(tweens.scale_x(target, 1, 0.6f).ease(Ease::OutElastic))
          .join(tweens.scale_y(target, 1, 0.6f).ease(Ease::OutElastic));
      return s;
    }
  }
  return {};
}

ComponentRef<BoardPause> find_pause(const Scene& scene) { return scene.find_component<BoardPause>("GameController"); }

ComponentRef<SoundEffects> find_sounds(const Scene& scene) {
  return scene.find_component<SoundEffects>("_ScriptFolder");
}

void pause(const ComponentRef<BoardPause>& puzzle) {
  if (puzzle) puzzle->raise_pause();
}

void resume(const ComponentRef<BoardPause>& puzzle) {
  if (puzzle) puzzle->clear_pause();
}

namespace {

// The mark of a pop-up that holds the board's pause. Its pop-up's own close control has
// just cleared the flag; once the pop-up is gone (at the end of that frame, before the
// board reads input again) the flag is raised again if another holder is still open.
class PauseHold final : public Component {
  TP_COMPONENT(PauseHold)
 public:
  void on_remove() override {
    if (pause_held(scene())) pause(find_pause(scene()));
  }
};

bool holds_pause(const GameObject& object) {
  if (object.get<PauseHold>()) return true;
  for (ObjectRef child : object.children())
    if (child && holds_pause(*child)) return true;
  return false;
}

// A close removes a pop-up at once but destroys it only at the end of the frame; when the
// close comes between frames (an ad or consent answer, the runner) the board reads input
// before that. So a close that removes a holder raises the flag again at once while
// another holder is open; the holder's removal step covers removals made any other way.
void remove_popup(Scene& scene, GameObject& root) {
  const bool held = holds_pause(root);
  scene.remove(root.ref());
  if (held && pause_held(scene)) pause(find_pause(scene));
}

bool open_now(const GameObject& object) {
  for (const GameObject* at = &object; at; at = at->parent().get()) {
    if (at->removed() || !at->active_self()) return false;
  }
  return true;
}

}  // namespace

void hold_pause(GameObject& popup_root) { popup_root.get_or_add<PauseHold>(); }

void resume(const ComponentRef<BoardPause>& puzzle, const GameObject& control) {
  if (!puzzle) return;
  puzzle->clear_pause();
  bool other = false;
  control.scene().for_each_object([&](GameObject& object) {
    if (other || !object.get<PauseHold>() || !open_now(object)) return;
    for (const GameObject* at = &control; at; at = at->parent().get())
      if (at == &object) return;  // the control's own pop-up
    other = true;
  });
  if (other) puzzle->raise_pause();
}

bool pause_held(const Scene& scene) {
  bool held = false;
  scene.for_each_object([&held](GameObject& object) {
    if (!held && object.get<PauseHold>() && open_now(object)) held = true;
  });
  return held;
}

bool close(Scene& scene, std::string_view tag) {
  ObjectRef found = scene.find_with_tag(tag);
  if (!found) return false;
  remove_popup(scene, *found);
  return true;
}

bool close_own(GameObject& control, std::string_view tag) {
  if (control.removed()) return false;  // its pop-up is already gone
  for (GameObject* at = &control; at; at = at->parent().get()) {
    if (at->tag() == tag && !at->removed()) {
      remove_popup(at->scene(), *at);
      return true;
    }
  }
  return close(control.scene(), tag);
}

}  // namespace tp::popup
