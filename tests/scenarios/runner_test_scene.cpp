// The runner's test scene and its probe component.
#include "runner_test_scene.h"

#include <cmath>
#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "platform/services/services.h"

namespace tp::test {

namespace {

// Builds a small scene whose probe components report what happens to them as log lines. Each probe
// logs its creation and offers its fields and methods through inspect. One with watch set also
// compares the pointer and device with what it last saw and logs the differences each frame. The
// scene is registered under kRunnerTestScene, and a wiring step links two of its objects by name.
std::string truth(bool b) { return b ? "True" : "False"; }
// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

class RunnerProbe : public Component {
  TP_COMPONENT(RunnerProbe)
 public:
  int count = 0;
  float speed = 1.5f;
  bool flag = false;
  std::string label;
  ObjectRef partner;
  bool watch = false;  // logs the pointer and the device

  void on_create() override {
    services().log("probe " + object().name() + " lang " + services().device.language());
    // Without watch a probe draws no random number and takes no subscription, so focus_token_
    // stays 0.
    if (!watch) return;
    services().log("draw " + std::to_string(services().random.range(0, 1000)));
    focus_token_ = services().device.subscribe_focus([this](bool has) { services().log("focus " + truth(has)); });
    // Starting values are taken here so that the first frame logs changes since creation, not the
    // initial state.
    seen_network_ = services().device.reachability();
    seen_heading_ = services().device.heading();
    seen_date_ = services().device.local_date();
  }
  void on_remove() override {
    // The callback captures this, so the subscription must end before the probe does.
    if (focus_token_) services().device.unsubscribe_focus(focus_token_);
  }
  void on_frame() override {
    if (!watch) return;
    const PointerState& p = scene().pointer();
    const std::string at = whole(p.position.x) + " " + whole(p.position.y);
    if (p.went_down) services().log("down " + at);
    if (p.went_up) services().log("up " + at);
    // The press frame is already logged as "down", and a pointer held still logs nothing: a press
    // at 10 10 moved to 12 10 gives "down 10 10", then "held 12 10".
    if (p.held && !p.went_down && p.position != last_) services().log("held " + at);
    last_ = p.position;
    const Device& d = services().device;
    if (d.reachability() != seen_network_)
      services().log("network " + std::string(reachability_name(seen_network_ = d.reachability())));
    // The assignment inside the call stores the new value as it is logged, so one change gives one
    // line. The comparison uses the unrounded heading: 10.2 to 10.4 logs "heading 10".
    if (d.heading() != seen_heading_) services().log("heading " + whole(seen_heading_ = d.heading()));
    if (d.local_date() != seen_date_) services().log("date " + (seen_date_ = d.local_date()).to_string());
  }

  // Increments first, so Lid, starting at 5, logs "bump 6".
  void bump() { services().log("bump " + std::to_string(++count)); }
  // The order matters: probe_unsaved is set after save(), so that save does not cover it, while
  // probe_pref is included.
  void keep() {
    services().save.set_int("probe_save", count);
    services().prefs.set_int("probe_pref", count);
    services().prefs.save();
    services().prefs.set_string("probe_unsaved", "lost on restart");
  }
  // No probe's object is built with an AudioSource, so the first call adds one and later calls
  // reuse it.
  void ring() { object().get_or_add<AudioSource>().play_one_shot("pingpong"); }
  void link() { services().device.open_url("https://example.com/probe"); }
  void reload() { scene().load_scene_async(kRunnerTestScene); }
  void say_lines() { services().log("two\nlines"); }

  void inspect(Inspector& in) override {
    in.field("count", count);
    in.field("speed", speed);
    in.field("flag", flag);
    in.field("label", label);
    in.field("partner", partner);
    in.method("bump", [this] { bump(); });
    in.method("keep", [this] { keep(); });
    in.method("ring", [this] { ring(); });
    in.method("link", [this] { link(); });
    in.method("reload", [this] { reload(); });
    in.method("say_lines", [this] { say_lines(); });
  }

 private:
  // Zero means no subscription is held.
  int focus_token_ = 0;
  Vec2 last_;
  Reachability seen_network_ = Reachability::Local;
  float seen_heading_ = 0;
  Date seen_date_;
};

SceneDef build(Services&) {
  SceneDef def;
  def.name = kRunnerTestScene;
  def.roots.push_back(
      ObjectDef("Box")
          .at({-2, 1, 0})
          .add<SpriteRenderer>([](SpriteRenderer& s) { s.picture = "trains/c0_t0_e0"; })
          .add<RunnerProbe>([](RunnerProbe& p) {
            // Only Box watches, so a pointer or device change is logged once rather than by all
            // three probes.
            p.watch = true;
            p.label = "box";
          })
          .child(
              ObjectDef("Lid").at({0, 1, 0}).scaled({0.5f, 0.5f, 1}).tagged("lid").add<RunnerProbe>([](RunnerProbe& p) {
                p.count = 5;
                p.label = "lid";
              })));
  // Hidden shares the "lid" tag with Box's child but is inactive, so a search by tag depends on
  // whether inactive objects count.
  def.roots.push_back(ObjectDef("Other")
                          .at({2, -1, 0})
                          .add<SpriteRenderer>()
                          .add<RunnerProbe>([](RunnerProbe& p) {
                            p.count = 3;
                            p.flag = true;
                            p.speed = 0.1f;
                            p.label = "other one";
                          })
                          .child(ObjectDef("Hidden").tagged("lid").inactive()));
  def.roots.push_back(ObjectDef("Canvas")
                          .add<Canvas>()
                          .add<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; })
                          .child(ObjectDef("TapMe")
                                     .at({300, -200, 0})
                                     .add<Image>([](Image& i) { i.picture = "ui/button"; })
                                     .add<Text>([](Text& t) { t.text = "Tap me"; })
                                     .with([](GameObject& o) {
                                       // The handler keeps an ObjectRef and tests it at the tap,
                                       // instead of holding a plain reference to an object that
                                       // may be gone.
                                       const ObjectRef self = o.ref();
                                       o.add<Button>().on_tap = [self] {
                                         if (self) self->scene().services().log("tapped");
                                       };
                                     })));
  // Needs the built objects, since Box and Other are separate roots. Only Box gets a partner; the
  // other probes' references stay empty.
  def.wiring.push_back([](Scene& s) {
    if (auto box = s.find_component<RunnerProbe>("Box")) box->partner = s.find_any("Other");
  });
  return def;
}

}  // namespace

void add_runner_test_scenes(SceneRegistry& registry) { registry.add(kRunnerTestScene, build); }

}  // namespace tp::test
