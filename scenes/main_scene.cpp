// The main scene. The cars sit 2.05 units apart in a row, so a full sideways drag of 2
// covers the neighbour almost wholly, and rows sit 1.5 apart, so the 1-unit vertical
// drag covers the car above or below by half: every direct neighbour is one drag away,
// and no drag reaches a diagonal neighbour.
#include "scenes/main_scene.h"

#include "ads/ad_banner.h"
#include "ads/ad_interstitial.h"
#include "ads/consent_gathering.h"
#include "ads/no_ads_button.h"
#include "decor/correct_mark.h"
#include "decor/level_up_mark.h"
#include "menus/level_cap_notice.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "platform/services/services.h"
#include "puzzle/catalogue_loader.h"
#include "puzzle/main_puzzle.h"
#include "review/review_state.h"
#include "scenes/board_objects.h"
#include "scenes/connections.h"
#include "scenes/decor_layout.h"
#include "scenes/loading_panel.h"
#include "scenes/main_menus.h"
#include "scenes/review_templates.h"
#include "scenes/script_folder.h"
#include "scenes/startday_objects.h"
#include "startup/localized_text.h"
#include "startup/scene_language.h"

namespace tp::scenes {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
// The level and stage stand on the pale sky and its clouds, where white would vanish.
constexpr Color kStatusInk{0.14f, 0.2f, 0.33f, 1};

ObjectDef label(std::string name, Vec3 at, float font_size, Vec2 size, TextAlign align = TextAlign::Center,
                Color color = kWhite) {
  return ObjectDef(std::move(name)).at(at).add<Text>([=](Text& t) {
    t.font_size = font_size;
    t.size = size;
    t.align = align;
    t.color = color;
  });
}

ObjectDef caption(std::string name, Vec3 at, const char* ja, const char* en) {
  return label(std::move(name), at, 36, {220, 60}, TextAlign::Right, kStatusInk)
      .add<LocalizedText>([=](LocalizedText& l) {
        l.text_j = ja;
        l.text_e = en;
      });
}

Template correct_mark() {
  return make_template(ObjectDef("correct_mark")
                           .at({0, 60, 0})
                           .scaled({0.2f, 0.2f, 1})
                           .add<Image>([](Image& i) {
                             i.picture = "ui/correct_mark";
                             i.size = {600, 600};
                           })
                           .add<CorrectMark>());
}

Template levelup_mark() {
  return make_template(ObjectDef("levelup_mark")
                           .at({0, 60, 0})
                           .add<Image>([](Image& i) {
                             i.size = {120, 120};
                           })
                           .add<LevelUpMark>([](LevelUpMark& l) {
                             l.Sprite_Change_j = "ui/levelup_j";
                             l.Sprite_Change_e = "ui/levelup_e";
                           }));
}

// The notice pops in to full size over the board. It does not pause, but its panel takes
// the presses that land on it: no car hidden beneath it is picked up, and the board plays
// on once it is closed. Its close button sits below the bottom row of cars.
Template level_cap_notice() {
  auto wire_text = [](bool title) {
    return [title](GameObject& o) {
      if (auto* k = o.parent()->get<LevelCapNotice>()) (title ? k->titleText : k->mainText) = o.get_ref<Text>();
    };
  };
  return make_template(ObjectDef("Kanstopopup")
                           .tagged("Set_menu")
                           .at({0, -30, 0})
                           .scaled({0.6f, 0.6f, 1})  // where the pop-in starts from
                           .add<Image>([](Image& i) {
                             i.picture = "ui/levelcap_panel";
                             i.size = {1040, 700};  // wide enough for its text at the smallest size
                           })
                           .add<LevelCapNotice>()
                           .child(ObjectDef("titleText")
                                      .at({0, 293, 0})
                                      .add<Text>([](Text& t) {
                                        t.font_size = 44;
                                        t.size = {960, 80};
                                      })
                                      .with(wire_text(true)))
                           .child(ObjectDef("mainText")
                                      .at({0, 10, 0})
                                      .add<Text>([](Text& t) {
                                        t.font_size = kSmallestFontSize;
                                        t.size = {960, 420};
                                        t.align = TextAlign::Left;
                                      })
                                      .with(wire_text(false)))
                           .child(ObjectDef("close_btn")
                                      .at({0, -268, 0})  // its whole touch area below the bottom row of cars
                                      .add<Image>([](Image& i) {
                                        i.picture = "ui/button";
                                        i.size = {300, 100};
                                      })
                                      .with([](GameObject& o) {
                                        auto notice = o.parent()->get_ref<LevelCapNotice>();
                                        auto& b = o.get_or_add<Button>();
                                        b.size = {300, 130};  // a fingertip's height over the picture
                                        b.back = Button::Back::Taps;
                                        b.on_tap = [notice] {
                                          if (notice) notice->on_close_tap();
                                        };
                                      })
                                      .child(label("Label", {}, 40, {280, 84}).add<LocalizedText>([](LocalizedText& l) {
                                        l.text_j = "閉じる";
                                        l.text_e = "Close";
                                      }))));
}

// The notice that the banner serves test ads, high in the middle of the screen.
Template testmode_notice() {
  return make_template(ObjectDef("testmode_popup")
                           .at({0, 478, 0})
                           .add<Image>([](Image& i) {
                             i.picture = "ads/testmode_notice";
                             i.size = {420, 84};
                           })
                           .child(label("Label", {}, 36, {400, 70}).add<LocalizedText>([](LocalizedText& l) {
                             l.text_j = "広告テストモード";
                             l.text_e = "AD TEST MODE";
                           })));
}

// In the top bar left of the notice, how-to and settings buttons, clear of them and of
// the test-mode notice in the middle, so it hides none of them in either language.
Template no_ads_button(const char* words) {
  return make_template(
      ObjectDef("koukokunashiBtn")
          .at({360, 462, 0})
          .add<Image>([](Image& i) {
            i.picture = "ui/button";
            i.size = {260, 92};
          })
          .add<Button>([](Button& b) {
            b.size = {260, 130};
          })  // a fingertip's height
          .child(label("Label", {}, 38, {240, 80}).with([words](GameObject& o) { o.get<Text>()->text = words; })));
}

// "AdMobObject": the banner, the interstitial and consent gathering, with the build's
// unit identifiers and consent test devices.
ObjectDef ad_mob_object(const Settings& s) {
  return ObjectDef("AdMobObject")
      .add<AdBanner>([&s](AdBanner& g) {
        g.testmode_popup = testmode_notice();
        g.ad_test_on = s.get_bool("ad_test_on", false);
        g.ad_banner_off = s.get_bool("ad_banner_off", false);
        g.gdpr_Off = s.get_bool("gdpr_Off", false);
        g.banner_unit_test = s.get_string("banner_unit_test", "");
        g.banner_unit = s.get_string("banner_unit", "");
      })
      .add<AdInterstitial>([&s](AdInterstitial& a) {
        a.interstitial_unit_test = s.get_string("interstitial_unit_test", "");
        a.interstitial_unit = s.get_string("interstitial_unit", "");
      })
      .add<ConsentGathering>(
          [&s](ConsentGathering& a) { a.test_device_ids = s.get_strings("consent_test_devices", {}); });
}

ObjectDef board_canvas() {
  return ObjectDef("Canvas")
      .add<Canvas>()
      .child(caption("LevelCaption", {-800, 470, 0}, "レベル", "Level"))
      .child(label("LevelText", {-610, 470, 0}, 48, {140, 64}, TextAlign::Left, kStatusInk))
      .child(caption("StageCaption", {-800, 400, 0}, "ステージ", "Stage"))
      .child(label("clear_countText", {-610, 400, 0}, 48, {140, 64}, TextAlign::Left, kStatusInk))
      .child(ObjectDef("Lockchu").at({-330, 440, 0}).inactive().add<Image>([](Image& i) {
        i.picture = "ui/lock_icon";
        i.size = {96, 96};
      }))
      .child(ObjectDef("Lock_Stage").at({-190, 440, 0}).inactive().add<Image>([](Image& i) {
        i.picture = "ui/lock_stage";
        i.size = {160, 64};
      }))
      .child(label("card_countText", {-190, 440, 0}, 44, {150, 60}).inactive())
      .child(main_menu_controls())
      // Diagnostic list of the cars' positions; switched on by hand when needed.
      .child(label("positionText2", {560, 0, 0}, 20, {640, 520}, TextAlign::Left).inactive())
      .child(loading_panel());
}

}  // namespace

SceneDef build_main_scene(Services& services) {
  CatalogueLoad catalogue = load_catalogue(services.assets);
  if (!catalogue.ok()) services.log(catalogue.error);  // the app refuses to start on this
  const bool testmode = services.settings.get_bool("testmode", false);
  const int test_level = services.settings.get_int("test_level", 0);

  SceneDef def;
  def.name = "MainScene";
  def.roots.push_back(script_folder());
  def.roots.push_back(board_background());
  // Decorations behind the board: the panels of the start and the passing trains.
  def.roots.push_back(bunting_panel());
  def.roots.push_back(flower_panel());
  def.roots.push_back(passing_trains_canvas());
  def.roots.push_back(
      passing_trains_source(catalogue.ok() ? train_looks(*catalogue.catalogue) : std::vector<TrainLook>{}));
  def.roots.push_back(main_decor_canvas());
  for (int train = 0; train < 3; ++train) def.roots.push_back(board_rail(train));
  for (int train = 0; train < 3; ++train) {
    def.roots.push_back(board_train_icon(train));
    for (int place = 0; place < 3; ++place) def.roots.push_back(board_car(train, place));
  }
  def.roots.push_back(ObjectDef("Localization").add<SceneLanguage>([&services](SceneLanguage& l) {
    l.ForceEnglish = services.settings.get_bool("ForceEnglish", false);
  }));
  def.roots.push_back(ad_mob_object(services.settings));
  def.roots.push_back(ObjectDef("Btn_controller").add<NoAdsButton>([&services](NoAdsButton& b) {
    b.sell_btn_on = services.settings.get_bool("sell_btn_on", false);
    b.koukokunashiBtn_j = no_ads_button("広告なし");
    b.koukokunashiBtn_e = no_ads_button("No ads");
  }));
  def.roots.push_back(board_canvas());
  def.roots.push_back(ObjectDef("Canvas_PopUp").add<Canvas>([](Canvas& c) { c.sort_order = 10; }));
  def.roots.push_back(
      ObjectDef("GameController").add<MainPuzzle>([data = catalogue.catalogue, testmode, test_level](MainPuzzle& g) {
        g.dataStructure = data;
        g.testmode = testmode;
        g.test_level = test_level;
        g.correctImageTemplate = correct_mark();
        g.levelupTemplate = levelup_mark();
        g.Kanstopopup = level_cap_notice();
      }));
  // After the puzzle controller: its first frame clears the pause that the start's own
  // rating dialog sets.
  def.roots.push_back(store_review_manager(review_templates(), services.settings.get_bool("ForceTest_2kai", false),
                                           services.settings.get_bool("ForceTest_3kai", false)));

  def.wiring.push_back(wire_passing_trains);
  def.wiring.push_back([](Scene& scene) {
    auto* g = scene.find_any("GameController")->get<MainPuzzle>();
    ObjectRef* named[9] = {&g->piece_01, &g->piece_02, &g->piece_03, &g->piece_04, &g->piece_05,
                           &g->piece_06, &g->piece_07, &g->piece_08, &g->piece_09};
    for (int i = 0; i < 9; ++i) {
      *named[i] = scene.find_any(car_name(i));
      g->pieces.push_back(*named[i]);
    }
    g->piece_01_0 = scene.find_any("piece_01_0");
    g->piece_02_0 = scene.find_any("piece_02_0");
    g->piece_03_0 = scene.find_any("piece_03_0");
    auto text = [&](std::string_view name) { return scene.find_any(name)->get_ref<Text>(); };
    g->positionText2 = text("positionText2");
    g->card_countText = text("card_countText");
    g->LevelText = text("LevelText");
    g->clear_countText = text("clear_countText");
    g->Lockchu = scene.find_any("Lockchu");
    g->Lock_Stage = scene.find_any("Lock_Stage");
    g->canvas_PopUp = scene.find_any("Canvas_PopUp");
    ObjectRef ad_object = scene.find_any("AdMobObject");
    g->adMobScript = interstitial_hook(ad_object);  // the puzzle's interstitial moments
    ad_object->get<ConsentGathering>()->adMobBanner = ad_object->get_ref<AdBanner>();
    ad_object->get<AdBanner>()->canvas = scene.find_any("Canvas");
    scene.find_any("Btn_controller")->get<NoAdsButton>()->canvas = scene.find_any("Canvas");
    scene.find_any("StoreReviewManager")->get<ReviewState>()->canvas = scene.find_any("Canvas");
  });
  def.wiring.push_back(wire_main_menu_controls);
  def.roots.push_back(net_check());
  def.roots.push_back(alert_canvas());
  def.roots.push_back(heart_controller());
  def.roots.push_back(tap_train());
  def.wiring.push_back(wire_startday_objects);
  return def;
}

}  // namespace tp::scenes
