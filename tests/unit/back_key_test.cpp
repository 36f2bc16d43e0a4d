// The back key (Escape in the window, a phone's back button) through the headless
// runner: with a pop-up open it does exactly what a tap on that pop-up's own close
// control does, to the event, the save and the scene; a form that wants an answer keeps
// it; on a bare board or title there is nothing to close and the key leaves the game.
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include "app/runner.h"
#include "app/script_commands.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

struct Played {
  int status;
  std::string out;
  std::string err;
};

Played play(const std::string& script, const std::string& scene, std::vector<std::string> settings = {}) {
  const fs::path dir = fs::temp_directory_path() / ("tp-back-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  app::HeadlessRun run;
  run.options.seed = 7;
  run.options.date = Date{2026, 4, 1};
  run.options.language = "ja";
  run.options.scene = scene;
  run.options.settings = std::move(settings);
  run.assets_dir = TP_SOURCE_ASSETS;
  run.data_dir = dir / "data";
  run.commands = app::extra_script_commands();
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = app::run_headless(run, in, out, err);
  fs::remove_all(dir);
  return {status, out.str(), err.str()};
}

// The start-day how-to that a first start of the main scene opens, popped in.
const std::string kStartDayHowto = "frames 1\nwait 1\n";
// The same, closed, with the interstitial its close shows closed too: a bare board.
const std::string kBareBoard = kStartDayHowto + "tap @howto_close_Script\nclose-ad\n";

struct PopupCase {
  const char* name;
  std::string scene;
  std::string opened;         // the script up to the pop-up standing open
  std::string close_control;  // the selector of the pop-up's own close control
};

class BackKey : public testing::TestWithParam<PopupCase> {};

// `tap` presses in one frame and runs the handler in the next; `back` runs it in its one
// frame. So a frame before `back` puts both handlers in the same frame of the run.
TEST_P(BackKey, ClosesTheTopPopUpExactlyAsItsOwnCloseControlDoes) {
  const PopupCase& c = GetParam();
  const std::string after = "wait 1.5\nstore\ndump\n";
  const Played tapped = play(c.opened + "tap " + c.close_control + "\n" + after, c.scene);
  const Played backed = play(c.opened + "frames 1\nback\n" + after, c.scene);
  ASSERT_EQ(tapped.status, 0) << tapped.err;
  ASSERT_EQ(backed.status, 0) << backed.err;
  EXPECT_EQ(backed.out, tapped.out);
  EXPECT_EQ(backed.out.find("info: back:"), std::string::npos) << "the key found nothing to close";
  // The close really closed something: the run that leaves the pop-up open differs.
  const Played left_open = play(c.opened + "frames 2\n" + after, c.scene);
  EXPECT_NE(left_open.out, tapped.out);
}

INSTANTIATE_TEST_SUITE_P(
    PopUps, BackKey,
    testing::Values(
        // Its close plays the close sound and asks for the interstitial.
        PopupCase{"StartDayHowto", "MainScene", kStartDayHowto, "@howto_close_Script"},
        PopupCase{"HowtoFromItsButton", "MainScene", kBareBoard + "tap howto_btn\nwait 1\n", "@howto_close_Script"},
        // An interstitial covering the board, shown by the how-to's close.
        PopupCase{"Interstitial", "MainScene", kStartDayHowto + "tap @howto_close_Script\nframes 3\n", "AdCloseButton"},
        // The menu lets the board go, silently.
        PopupCase{"SettingsMenu", "MainScene", kBareBoard + "tap SET_btn\nwait 1\n", "close_btn"},
        PopupCase{"ResetConfirmation", "MainScene",
                  kBareBoard + "tap SET_btn\nwait 1\ntap SET_menu_reset_btn\nwait 1\n", "@PopUp_close_Script"},
        PopupCase{"RatingDialog", "MainScene", kBareBoard + "tap SET_btn\nwait 1\ntap Review_btn\nwait 1\n",
                  "review_close_btn"},
        // The notice panel hides itself.
        PopupCase{"Notice", "MainScene", kBareBoard + "tap notice_btn\nwait 1\n", "Chuui"},
        PopupCase{"TitleMenu", "TitleScene", "wait 0.5\ntap SET_btn\nwait 1\n", "close_btn"},
        PopupCase{"TitleHowto", "TitleScene", "wait 0.5\ntap howto_btn\nwait 1\n", "@howto_close_Script"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKeyWithNothingToClose, LeavesOnABareBoardOrTitleAndIsKeptByTheConsentForm) {
  struct Case {
    const char* name;
    std::string scene;
    std::string script;
    std::vector<std::string> settings;
    std::string line;
  };
  const Case cases[] = {
      {"bare board", "MainScene", kBareBoard + "back\n", {}, "info: back: leaves the game"},
      {"title", "TitleScene", "wait 0.5\nback\n", {}, "info: back: leaves the game"},
      // The network alert cannot be closed and keeps nothing from being played: the
      // board under it is bare.
      {"network alert", "MainScene", kBareBoard + "network none\nframes 2\nback\n", {}, "info: back: leaves the game"},
      {"consent form", "MainScene", "frames 10\nback\n", {"consent_region=eea"}, "info: back: kept by ConsentShield"},
  };
  for (const Case& c : cases) {
    const Played p = play(c.script, c.scene, c.settings);
    EXPECT_EQ(p.status, 0) << c.name << ": " << p.err;
    EXPECT_NE(p.out.find(c.line), std::string::npos) << c.name << ":\n" << p.out;
  }
  // Kept: the form is still there to be answered.
  const Played form = play("frames 10\nback\nframes 2\ntap ConsentAccept\n", "MainScene", {"consent_region=eea"});
  EXPECT_EQ(form.status, 0) << form.err;
  EXPECT_NE(form.out.find("consent: form dismissed"), std::string::npos) << form.out;
}

// Two pop-ups open: the key closes the one on top, then the one beneath, then leaves.
TEST(BackKeyWithTwoPopUps, ClosesTheTopOneFirst) {
  const Played p =
      play(kStartDayHowto + "call @SET_menu.ShowMenu\nwait 1\nback\nframes 1\ndump #Set_menu\n", "MainScene");
  EXPECT_EQ(p.status, 2) << "the menu should be gone:\n" << p.out;
  EXPECT_NE(p.err.find("#Set_menu"), std::string::npos) << p.err;
  const Played q = play(
      kStartDayHowto + "call @SET_menu.ShowMenu\nwait 1\nback\nframes 1\nback\nframes 1\ndump #howto\n", "MainScene");
  EXPECT_EQ(q.status, 2) << "the how-to should be gone:\n" << q.out;
  const Played r = play(kStartDayHowto + "call @SET_menu.ShowMenu\nwait 1\nback\nframes 1\ndump #howto\n", "MainScene");
  EXPECT_EQ(r.status, 0) << "the how-to should still be open:\n" << r.err;
}

// The network alert lying over a pop-up: the key does only what a finger could. A close
// control hidden under the alert's panel is not pressed unseen (the key is kept by the
// alert and the pop-up stays); once the network is back and the alert gone, the same key
// closes it. The settings menu's close stands beside the panel, so there the key closes
// it as a finger would.
TEST(BackKeyUnderTheNetworkAlert, ClosesOnlyWhatAFingerCouldReach) {
  struct Case {
    const char* name;
    std::string opened;
    std::string tag;
    bool hidden;
  };
  const Case cases[] = {
      {"start-day how-to", kStartDayHowto, "#howto", true},
      {"reset confirmation", kBareBoard + "tap SET_btn\nwait 1\ntap SET_menu_reset_btn\nwait 1\n", "#popup", true},
      {"rating dialog", kBareBoard + "tap SET_btn\nwait 1\ntap Review_btn\nwait 1\n", "#review", true},
      {"settings menu", kBareBoard + "tap SET_btn\nwait 1\n", "#Set_menu", false},
  };
  for (const Case& c : cases) {
    const std::string offline = c.opened + "network none\nwait 1\nback\nframes 1\n";
    const Played p = play(offline + "dump " + c.tag + "\n", "MainScene");
    if (c.hidden) {
      EXPECT_EQ(p.status, 0) << c.name << ": the pop-up beneath the alert was closed unseen\n" << p.err;
      EXPECT_NE(p.out.find("info: back: kept by netAlt"), std::string::npos) << c.name << ":\n" << p.out;
      const Played online =
          play(offline + "network local\nframes 2\nback\nframes 1\ndump " + c.tag + "\n", "MainScene");
      EXPECT_EQ(online.status, 2) << c.name << ": with the alert gone the key should close it\n" << online.out;
    } else {
      EXPECT_EQ(p.status, 2) << c.name << ": its close beside the alert should take the key\n" << p.out;
      EXPECT_EQ(p.out.find("info: back:"), std::string::npos) << c.name << ":\n" << p.out;
    }
  }
}

}  // namespace
}  // namespace tp
