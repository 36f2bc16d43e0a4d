// The game's state for the page's tests.
#include "app/web/query.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/key_focus.h"
#include "platform/engine/scene.h"
#include "platform/engine/view.h"
#include "platform/engine/visuals.h"
#include "puzzle/board.h"
#include "puzzle/board_rules.h"
#include "puzzle/key_cursor.h"
#include "puzzle/main_puzzle.h"
#include "puzzle/solve_planner.h"

namespace tp::app {

namespace {

using Json = nlohmann::json;

Json point(Vec2 p) { return Json::array({std::round(p.x * 10) / 10, std::round(p.y * 10) / 10}); }

Json board_json(const WebGame& game, const Scene& scene) {
  auto controller = scene.find_component<MainPuzzle>("GameController");
  if (!controller) return nullptr;
  const Board board = controller->board();
  auto page = [&](Vec2 world) {
    return game.browser().page_point(scene.camera().world_to_screen({world.x, world.y, 0}, scene.screen()));
  };
  Json b = Json::object();
  b["popup_on"] = board.paused;
  b["sorotta_on"] = board.clearing;
  b["solved"] = board.solved();
  Json cars = Json::array();
  for (Vec2 car : board.cars) cars.push_back(car == Board::kGone ? Json(nullptr) : point(page(car)));
  b["cars"] = std::move(cars);
  Json homes = Json::array();
  for (Vec2 h : board.homes) homes.push_back(point(page(h)));
  b["homes"] = std::move(homes);
  b["next"] = nullptr;
  if (const std::optional<solve::Drag> d = board.next_drag()) {
    // All home already (a deal can come out so): a short drag of the first car, dropped
    // back on its own place, is the drop that finds the board solved.
    const Vec2 from = board.homes[static_cast<std::size_t>(d->from)];
    const Vec2 to = d->from == d->to ? from + Vec2{0.2f, 0}
                                     : board::within_reach(from, board.homes[static_cast<std::size_t>(d->to)]);
    b["next"] = {{"from", point(page(from))}, {"to", point(page(to))}};
  }
  return b;
}

// Where a control takes touches, as the page sees it: "area" [left, top, width, height]
// in CSS pixels; "target" when a tap on it does something (a pop-up's dim layer and the
// ads' covers only keep touches off what lies beneath); "reachable" when a touch on its
// middle lands on it rather than on something over it.
void add_touch_area(const WebGame& game, const Scene& scene, const GameObject& o, const Button& button,
                    const ControlArea& area, Json& out) {
  const Vec2 top_left = game.browser().page_point({area.center.x - area.size.x / 2, area.center.y + area.size.y / 2});
  const Vec2 bottom_right =
      game.browser().page_point({area.center.x + area.size.x / 2, area.center.y - area.size.y / 2});
  auto round = [](float v) { return std::round(v * 10) / 10; };
  out["area"] = Json::array(
      {round(top_left.x), round(top_left.y), round(bottom_right.x - top_left.x), round(bottom_right.y - top_left.y)});
  out["target"] = static_cast<bool>(button.on_tap);
  out["reachable"] = control_at(scene, area.center).get() == &o;
}

// Every label drawn this frame as the page shows it: its text, its font size in CSS
// pixels, its box [left, top, width, height] and the width and height its lines take, so
// that a test can hold the smallest texts to a readable size and each inside its box.
Json labels_json(const WebGame& game, const Scene& scene) {
  const web::Browser& browser = game.browser();
  const float css = browser.css_per_pixel();
  auto round = [](float v) { return std::round(v * 10) / 10; };
  Json labels = Json::array();
  for (const DrawItem& item : build_draw_list(scene)) {
    if (item.kind != DrawItem::Kind::Text || !item.text || item.text->empty() || item.color.a <= 0) continue;
    const Vec2 half{std::abs(item.size.x) / 2, std::abs(item.size.y) / 2};
    const Vec2 top_left = browser.page_point({item.center.x - half.x, item.center.y + half.y});
    const Vec2 bottom_right = browser.page_point({item.center.x + half.x, item.center.y - half.y});
    const Vec2 ink = browser.label_extent(item);
    labels.push_back({{"text", *item.text},
                      {"px", round(item.font_pixels * css)},
                      {"box",
                       {round(top_left.x), round(top_left.y), round(bottom_right.x - top_left.x),
                        round(bottom_right.y - top_left.y)}},
                      {"ink", {round(ink.x * css), round(ink.y * css)}}});
  }
  return labels;
}

}  // namespace

std::string query_json(const WebGame& game) {
  const Scene& scene = game.engine().scene();
  Json q = Json::object();
  q["scene"] = scene.name();
  q["loading"] = game.engine().loading();
  q["time"] = game.browser().time();
  q["frames"] = game.browser().frames();
  // Of those frames, the ones painted and the ones skipped for showing nothing new.
  q["painted"] = game.browser().paint_counts().presented;
  q["skipped"] = game.browser().paint_counts().skipped;
  q["held"] = game.browser().held();  // an ad stands over the game
  q["language"] = game.device().language();
  q["heading"] = game.device().heading();
  Json buttons = Json::array();
  Json texts = Json::array();
  q["clear_count"] = nullptr;
  scene.for_each_object([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    if (const auto* button = o.get<Button>()) {
      Json b = {{"name", o.name()}, {"at", point(game.browser().page_point(screen_position(scene, o)))}};
      if (const auto area = control_area(scene, o)) add_touch_area(game, scene, o, *button, *area, b);
      buttons.push_back(std::move(b));
    }
    if (const auto* t = o.get<Text>()) {
      if (!t->text.empty()) texts.push_back(t->text);
      if (o.name() == "clear_countText") q["clear_count"] = t->text;
    }
  });
  q["buttons"] = std::move(buttons);
  q["texts"] = std::move(texts);
  q["labels"] = labels_json(game, scene);
  q["board"] = board_json(game, scene);
  // Where the keys' focus shows: the control the ring stands around, the cursor's place.
  Json keys = {{"focused", nullptr}, {"cursor", nullptr}, {"held", false}};
  if (const ObjectRef ring = scene.find("KeyFocus"); ring && ring->get<FocusRing>()->focused)
    keys["focused"] = ring->get<FocusRing>()->focused->name();
  if (const ObjectRef cursor = scene.find("KeyCursor")) {
    keys["cursor"] = cursor->get<board::KeyCursorMark>()->place;
    keys["held"] = cursor->get<board::KeyCursorMark>()->held;
  }
  q["keys"] = std::move(keys);
  return q.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tp::app
