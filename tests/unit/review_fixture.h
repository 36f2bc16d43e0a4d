// The real main scene for the rating prompt's tests: links that resolve, starts in a
// row on one save file, taps on controls found by tag, the star row read as a short
// picture ("**---": places 1 and 2 lit), and actions run inside one frame.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/view.h"
#include "puzzle_fixture.h"
#include "review/rating_dialog.h"
#include "review/review_state.h"

namespace tp::test {

inline constexpr const char* kStoreLink = "market://details?id=jp.example.trainpuzzle";
inline constexpr const char* kFeedbackLink = "https://forms.example.com/topiro/androidreview";

// Runs its actions in its every-frame step, before the frame's taps.
class SameFrame : public Component {
  TP_COMPONENT(SameFrame)
 public:
  std::vector<std::function<void()>> actions;
  void on_frame() override {
    for (auto& act : std::exchange(actions, {})) act();
  }
};

struct ReviewGame : PuzzleGame {
  explicit ReviewGame(std::string lang = "en") : PuzzleGame(false) {
    settings.set("maker_form_host", std::string("forms.example.com"));
    settings.set("store_package_id", std::string("jp.example.trainpuzzle"));
    device.set_language(std::move(lang));
  }
  // One launch of the app into the main scene after `n - 1` earlier ones.
  void start_times(int n) {
    for (int i = 0; i < n; ++i) start();
  }
  void with_keys(int kidou_rev, int review) {
    save.set_int("kidou_rev", kidou_rev);
    save.set_int("review", review);
  }

  int copies(std::string_view tag) { return static_cast<int>(scene().find_all_with_tag(tag).size()); }
  ObjectRef one(std::string_view tag) { return scene().find_with_tag(tag); }
  bool dialog_open() { return copies("review") > 0; }
  // Lit '*', unlit '-', and '?' for a place without exactly one star.
  std::string row() {
    std::string out;
    for (int place = 1; place <= 5; ++place) {
      const int lit = copies(lit_star_tag(place)), unlit = copies(unlit_star_tag(place));
      out += lit + unlit != 1 ? '?' : lit ? '*' : '-';
    }
    return out;
  }
  // Unlit star k is "0k", lit star k is "k" (as the tags "hoshi_0k" and "hoshi_k").
  static std::string star(std::string_view which) { return "hoshi_" + std::string(which); }

  // A press and a release on the control tagged `tag`, through the pointer.
  void tap(std::string_view tag) {
    ObjectRef target = one(tag);
    ASSERT_TRUE(target) << "nothing tagged " << tag << " to tap";
    tap_object(target);
  }
  void tap_object(ObjectRef target) {
    const Vec2 at = screen_position(scene(), *target);
    frame({at, true, true, false});
    frame({at, false, false, true});
  }
  // Opens the settings menu by its button and lets it pop in.
  void open_menu() {
    tap_object(scene().find("SET_btn"));
    wait(1);
  }
  void tap_star(std::string_view which) { tap(star(which)); }
  // Runs the actions one after the other in the every-frame step of one frame, whose
  // pointer is `pointer`.
  void in_one_frame(std::vector<std::function<void()>> actions, PointerState pointer = {}) {
    ObjectRef probe = scene().create("SameFrame");
    probe->add<SameFrame>().actions = std::move(actions);
    frame(pointer);  // the probe's first frame and its every-frame step
    scene().remove(probe);
  }

  ReviewState& manager() { return *scene().find_component<ReviewState>("StoreReviewManager"); }
  std::vector<std::string> urls() const { return lines(EventKind::Url); }
  int saved(std::string_view key) { return save.get_int(key, -999); }
};

}  // namespace tp::test
