// The alert, the start-day check, the tap train and its heart, as the main scene holds
// them.
#include "scenes/startday_objects.h"

#include "menus/popup_behaviours.h"
#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "platform/services/services.h"
#include "scenes/howto_page.h"
#include "scenes/popup_parts.h"
#include "startup/countdown_label.h"
#include "startup/network_check.h"
#include "startup/popup.h"
#include "startup/start_day_check.h"
#include "startup/tap_train.h"

namespace tp::scenes {
namespace {

constexpr float kAlertStartScale = 0.6f;  // where the pop-in grows from
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.17f, 0.18f, 0.23f, 1};
constexpr Vec2 kTapTrainSize{2.1f, 1.05f};

// The alert dims the screen but, unlike a pop-up's backdrop, takes no presses: it has
// no button of its own and does not pause, so what lies around its panel (the menu
// buttons, the tap train) stays in play. Only the panel takes the presses that land on
// it, so nothing hidden beneath it is pressed unseen.
ObjectDef dim_layer(float root_scale) {
  const Vec2 cover{kFullCover.x / root_scale + 8, kFullCover.y / root_scale + 8};
  return ObjectDef("Dim").add<Image>([cover](Image& i) {
    i.picture = "ui/white";
    i.size = cover;
    i.color = {0.06f, 0.08f, 0.14f, 0.35f};
    i.takes_pointer = false;
  });
}

}  // namespace

Template net_alert() {
  auto ad_notice = [](const char* name, ComponentRef<Text> NetworkAlert::*field, bool ios_label) {
    return label_def(name, {0, -150, 0}, kSmallestFontSize, {1160, 180}, kInk)
        .with(text_into(field))
        .with([ios_label](GameObject& o) {
          const bool ios = o.scene().services().device.platform() == RuntimePlatform::IPhone;
          o.set_active(ios == ios_label);
        });
  };
  return make_template(
      ObjectDef("netAlt")
          .tagged("netAlt")
          .scaled({kAlertStartScale, kAlertStartScale, 1})
          .add<NetworkAlert>()
          .add<PopupSizePopIn>()
          .child(dim_layer(kAlertStartScale))
          .child(ObjectDef("Panel").add<Image>([](Image& i) {
            i.picture = "ui/netalt_panel";
            i.size = {1300, 700};
          }))
          .child(label_def("TitleText", {40, 292, 0}, 60, {1000, 90}, kWhite).with(text_into(&NetworkAlert::TitleText)))
          .child(
              label_def("Main_L_Text", {0, 90, 0}, 38, {1160, 170}, kInk).with(text_into(&NetworkAlert::Main_L_Text)))
          .child(ad_notice("Main_android_Text", &NetworkAlert::Main_android_Text, false))
          .child(ad_notice("Main_iOS_Text", &NetworkAlert::Main_iOS_Text, true)));
}

Template heart() {
  return make_template(ObjectDef("heart_get")
                           .add<Text>([](Text& t) {
                             t.font_size = 0.42f;
                             t.size = {1.6f, 0.6f};
                             t.color = {0.66f, 0.13f, 0.23f, 1};
                           })
                           .add<CountdownLabel>()
                           .with([](GameObject& o) { o.get<CountdownLabel>()->timerText = o.get_ref<Text>(); })
                           .child(ObjectDef("heart").at({0, 0.62f, 0}).add<SpriteRenderer>([](SpriteRenderer& s) {
                             s.picture = "ui/heart";
                             s.size = {0.9f, 0.82f};
                           })));
}

ObjectDef net_check() {
  return ObjectDef("NetCheck").add<NetworkWatch>([](NetworkWatch& n) { n.netAlt = net_alert(); });
}

// Above the pop-up canvas: the alert is what the player must read first, so every pop-up,
// of either canvas and whenever opened, lies beneath it, and what its panel covers takes
// neither a press nor the back key (the engine hits and draws canvases in this order).
ObjectDef alert_canvas() {
  return ObjectDef("Canvas_Alert").add<Canvas>([](Canvas& c) { c.sort_order = 20; });
}

ObjectDef heart_controller() { return ObjectDef("heart_controller").add<StartDayCheck>(); }

ObjectDef tap_train() {
  return ObjectDef("densha")
      .at({kTapTrainX, -0.8f, 0})
      .add<SpriteRenderer>([](SpriteRenderer& s) {
        s.picture = "ui/tap_train";
        s.size = kTapTrainSize;
      })
      .add<AudioSource>()
      .add<TapTrain>([](TapTrain& d) {
        d.se = "densha";
        d.heart_get = heart();
      })
      .with([](GameObject& o) {
        auto train = o.get_ref<TapTrain>();
        Button& b = o.get_or_add<Button>();
        // A fingertip's height (44 CSS pixels on a 375-pixel-tall phone is 1.2 units) over
        // the tram's low picture.
        b.size = {kTapTrainSize.x, 1.3f};
        b.on_tap = [train] {
          if (train) train->on_tap();
        };
      });
}

void wire_startday_objects(Scene& scene) {
  const ObjectRef popups = scene.find_any("Canvas_PopUp");
  if (auto* n = scene.find_any("NetCheck")->get<NetworkWatch>()) n->canvas = scene.find_any("Canvas_Alert");
  if (auto* h = scene.find_any("heart_controller")->get<StartDayCheck>()) {
    h->canvas_PopUp = popups;
    h->Howtopopup = howto_page(popup::is_japanese(scene));
  }
}

}  // namespace tp::scenes
