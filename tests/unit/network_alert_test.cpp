// The network alert lies over every pop-up of the main scene, of either canvas, whether
// the pop-up was open before the network went or opened after the alert came: every
// picture and label of the pop-up is drawn beneath the alert's panel, what the panel
// covers takes neither a press nor the back key, and what lies beside the panel stays in
// play. Played through the headless runner with a check command of the test's own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

#include "app/runner.h"
#include "app/script_commands.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// `alert-over TAG` (the tag without its #): the pop-up tagged TAG and the alert are both up, and the alert is on
// top of all of it, to the draw list and to a finger.
app::CommandResult alert_over(app::ScriptContext& ctx, std::string_view tag) {
  const Scene& scene = ctx.scene();
  const ObjectRef alert = scene.find_with_tag("netAlt");
  const ObjectRef popup = scene.find_with_tag(tag);
  if (!alert || !popup)
    return app::CommandResult::failed(std::string(alert ? "no pop-up " : "no alert over ") + std::string(tag));
  const ObjectRef panel = alert->find_child("Panel");
  const std::vector<DrawItem> list = build_draw_list(scene);
  std::map<const std::string*, std::size_t> drawn_at;
  for (std::size_t i = 0; i < list.size(); ++i) drawn_at[list[i].picture ? list[i].picture : list[i].text] = i;
  const std::size_t panel_at = drawn_at.at(&panel->get<Image>()->picture);
  const auto area = [&](const GameObject& o) {
    const Image& i = *o.get<Image>();
    const Vec2 c = screen_position(scene, o);
    const float k = canvas_factor(*canvas_of(o), scene.screen());
    const Vec3 s = o.world_scale();
    return ControlArea{c, {i.size.x * s.x * k, i.size.y * s.y * k}};
  };
  const ControlArea under = area(*panel);
  std::string faults;
  int drawn = 0;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (!o.active_self()) return;
    for (const std::string* p : {o.get<Image>() ? &o.get<Image>()->picture : nullptr,
                                 o.get<SpriteRenderer>() ? &o.get<SpriteRenderer>()->picture : nullptr,
                                 o.get<Text>() ? &o.get<Text>()->text : nullptr}) {
      if (auto it = drawn_at.find(p); p && it != drawn_at.end()) {
        ++drawn;
        if (it->second > panel_at) faults += " " + o.name() + " is drawn over the alert;";
      }
    }
    // A control whose middle lies under the panel is out of a finger's reach.
    if (o.get<Button>() && under.holds(screen_position(scene, o)) &&
        control_at(scene, screen_position(scene, o)) == o.ref())
      faults += " " + o.name() + " takes a press through the alert;";
    for (ObjectRef c : o.children()) walk(*c);
  };
  walk(*popup);
  if (drawn == 0) faults += " nothing of it is drawn;";
  // The panel's own middle is the alert's, whatever lies beneath.
  const ObjectRef top = interface_at(scene, under.center);
  bool in_alert = false;
  for (ObjectRef o = top; o; o = o->parent()) in_alert = in_alert || o == alert;
  if (!in_alert) faults += " the panel's middle is taken by " + (top ? top->name() : std::string("nothing")) + ";";
  if (!faults.empty()) return app::CommandResult::failed(std::string(tag) + ":" + faults);
  ctx.services().events.emit(EventKind::Info,
                             "alert over " + std::string(tag) + " (" + std::to_string(drawn) + " drawn beneath it)");
  return app::CommandResult::ok();
}

struct Played {
  int status;
  std::string out;
  std::string err;
};

// The main scene in Japanese; `clears` planted as the save's clear count (230: the next
// clear reaches the cap and shows the level-cap notice).
Played play(const std::string& script, int clears = 0) {
  const fs::path dir = fs::temp_directory_path() / ("tp-alert-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  if (clears > 0)
    std::ofstream(dir / "data" / "save.json")
        << R"({"format":"trainpuzzle-save","version":1,"values":{"clear_count_save":{"type":"int","value":)" << clears
        << R"(},"level_save":{"type":"int","value":8},"card_set_level_save":{"type":"int","value":8}}})";
  app::HeadlessRun run;
  run.options.seed = 7;
  run.options.date = Date{2026, 4, 1};
  run.options.language = "ja";
  run.options.scene = "MainScene";
  run.assets_dir = TP_SOURCE_ASSETS;
  run.data_dir = dir / "data";
  run.commands = app::extra_script_commands();
  run.commands.add("alert-over", alert_over);
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = app::run_headless(run, in, out, err);
  fs::remove_all(dir);
  return {status, out.str(), err.str()};
}

// The start-day how-to of a first start, popped in, then closed with its interstitial.
const std::string kStartDayHowto = "frames 1\nwait 1\n";
const std::string kBareBoard = kStartDayHowto + "tap @howto_close_Script\nclose-ad\n";

struct PopUp {
  const char* name;
  std::string tag;
  std::string before;  // the script up to the pop-up open, online
  std::string after;   // the script that opens it with the alert already up, or "" where play cannot
  int clears = 0;
  bool back_kept = true;  // its close lies under the panel: the back key is kept by the alert
};

TEST(NetworkAlert, LiesOverEveryPopUpOfBothCanvasesOpenedBeforeOrAfterIt) {
  const std::string menu = "tap SET_btn\nwait 1\n";
  const PopUp cases[] = {
      // Canvas_PopUp: the start-day how-to (a first start offline: both come with the first
      // frame), the settings menu, the level-cap notice (a clear at the cap; the board
      // beneath the alert's panel takes no drag, so it comes before the alert only).
      {"start-day how-to", "howto", kStartDayHowto, "network none\n" + kStartDayHowto, 0, true},
      // The menu's close stands beside the panel: the key still closes it, as a finger could.
      {"settings menu", "Set_menu", kBareBoard + menu, kBareBoard + "network none\nframes 2\n" + menu, 0, false},
      {"level-cap notice", "Set_menu", kBareBoard + "solve\nwait 1\n", "", 230, true},
      // Canvas: the how-to from its button (beside the panel: play goes on), the reset
      // confirmation and the rating dialog (their openers in the menu lie under the panel,
      // so the menu's operations open them, as the game's own code would).
      {"how-to", "howto", kBareBoard + "tap howto_btn\nwait 1\n",
       kBareBoard + "network none\nframes 2\ntap howto_btn\nwait 1\n", 0, true},
      {"reset confirmation", "popup", kBareBoard + menu + "tap SET_menu_reset_btn\nwait 1\n",
       kBareBoard + menu + "network none\nframes 2\ncall SET_menu_reset_btn.OnUserClick_reset\nwait 1\n", 0, true},
      {"rating dialog", "review", kBareBoard + menu + "tap Review_btn\nwait 1\n",
       kBareBoard + menu + "network none\nframes 2\ncall Review_btn.onClickAct\nwait 1\n", 0, true},
  };
  for (const PopUp& c : cases) {
    for (const bool opened_after : {false, true}) {
      if (opened_after && c.after.empty()) continue;  // the start-day how-to comes with the first frame
      // The alert grows in for 0.7 s, as a pop-up does: checked once it has.
      const std::string open = opened_after ? c.after : c.before + "network none\nwait 1\n";
      const std::string what = std::string(c.name) + (opened_after ? ", opened after the alert" : ", open before");
      // Then the back key: kept by the alert while the pop-up's close lies under its panel
      // (the pop-up still there to dump), else it closes the pop-up (nothing to dump).
      const Played p = play(open + "alert-over " + c.tag + "\nback\nframes 1\ndump #" + c.tag + "\n", c.clears);
      EXPECT_NE(p.out.find("info: alert over " + c.tag), std::string::npos) << what << ":\n" << p.err;
      EXPECT_EQ(p.out.find("info: back: kept by netAlt") != std::string::npos, c.back_kept) << what << ":\n" << p.err;
      if (c.back_kept)
        EXPECT_EQ(p.status, 0) << what << ": the pop-up under the alert was closed unseen\n" << p.err;
      else
        EXPECT_EQ(p.err, "script line " + std::to_string(std::count(open.begin(), open.end(), '\n') + 4) +
                             ": selector \"#" + c.tag + "\" matches no active object in MainScene\n")
            << what << ": its close beside the alert should take the key";
    }
  }
}

}  // namespace
}  // namespace tp
