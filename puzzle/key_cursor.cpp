// The board's key cursor: moving between the home places, lifting, carrying and letting go.
#include "puzzle/key_cursor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "puzzle/board_pieces.h"
#include "puzzle/board_rules.h"

namespace tp::board {
namespace {

constexpr Vec2 kCursorSize{1.15f, 0.7f};  // at the car's scale: a little larger than the car's box
constexpr float kInFront = 0.5f;          // nearer than the car it shows

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool near(float a, float b) { return std::abs(a - b) <= kHomeTolerance; }

// The distinct values, nearly equal ones counted once, in ascending order.
std::vector<float> lines(const std::vector<Vec2>& homes, float Vec2::*axis) {
  std::vector<float> out;
  for (const Vec2& h : homes)
    if (std::none_of(out.begin(), out.end(), [&](float v) { return near(v, h.*axis); })) out.push_back(h.*axis);
  std::sort(out.begin(), out.end());
  return out;
}

int line_of(const std::vector<float>& values, float v) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (near(values[i], v)) return static_cast<int>(i);
  return -1;
}

std::size_t nearest_place(const std::vector<Vec2>& homes, Vec2 at) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < homes.size(); ++i)
    if (distance(homes[i], at) < distance(homes[best], at)) best = i;
  return best;
}

}  // namespace

std::optional<std::size_t> KeyCursor::neighbour(const std::vector<Vec2>& homes, std::size_t from, int columns,
                                                int rows) const {
  const std::vector<float> xs = lines(homes, &Vec2::x);
  const std::vector<float> ys = lines(homes, &Vec2::y);
  const int column = line_of(xs, homes[from].x) + columns;
  const int row = line_of(ys, homes[from].y) - rows;  // rows count downwards, y upwards
  if (column < 0 || row < 0 || column >= static_cast<int>(xs.size()) || row >= static_cast<int>(ys.size()))
    return std::nullopt;
  for (std::size_t i = 0; i < homes.size(); ++i)
    if (near(homes[i].x, xs[static_cast<std::size_t>(column)]) && near(homes[i].y, ys[static_cast<std::size_t>(row)]))
      return i;
  return std::nullopt;
}

KeyFrame KeyCursor::frame(std::optional<Key> key, Board& board) {
  KeyFrame out;
  if (held_ && board.held != held_) held_.reset();  // put back meanwhile (a scene step, a reset)
  const std::vector<Vec2>& homes = board.homes;
  if (!key || homes.empty()) return out;
  place_ = std::min(place_, homes.size() - 1);
  const int columns = *key == Key::Left ? -1 : *key == Key::Right ? 1 : 0;
  const int rows = *key == Key::Up ? -1 : *key == Key::Down ? 1 : 0;
  const bool arrow = columns != 0 || rows != 0;

  if (!held_) {
    if (arrow) {
      if (auto next = neighbour(homes, place_, columns, rows)) place_ = *next;
    } else if (*key == Key::Confirm) {
      if (const auto car = board.car_on(homes[place_])) {
        board.pick_up(*car);  // a car the pointer still held goes home first
        held_ = car;
        lifted_from_ = place_;
        columns_ = rows_ = 0;
        out.picked_up = true;
      }
    } else if (*key == Key::Back && board.held) {
      board.put_back();  // the pointer's car: Escape puts it back as for the keys' own
      out.dropped = true;
    }
    return out;
  }

  if (arrow) {
    int c = std::clamp(columns_ + columns, -1, 1);
    int r = std::clamp(rows_ + rows, -1, 1);
    // One axis at a time: a turn to the other axis starts again from the pick-up place's line.
    if (board.rule == DragRule::OneAxis) (columns != 0 ? r : c) = 0;
    if (auto to = neighbour(homes, lifted_from_, c, r)) {
      columns_ = c;
      rows_ = r;
      place_ = *to;
      board.move_held(homes[*to]);  // held within reach, as a pointer over that car
    }
  } else if (*key == Key::Confirm) {
    const std::size_t car = *std::exchange(held_, std::nullopt);
    board.drop();
    place_ = nearest_place(homes, board.cars[car]);
    out.dropped = true;
  } else if (*key == Key::Back) {
    held_.reset();
    board.put_back();
    place_ = lifted_from_;
    out.dropped = true;
  }
  return out;
}

void KeyCursor::show(Scene& scene, bool visible, const Board& board) {
  const std::vector<Vec2>& homes = board.homes;
  if (!visible || homes.empty()) {
    if (cursor_) cursor_->set_active(false);
    return;
  }
  if (!cursor_) {
    cursor_ = scene.create("KeyCursor");
    auto& sprite = cursor_->add<SpriteRenderer>();
    sprite.picture = "ui/key_cursor";
    sprite.size = kCursorSize;
    cursor_->add<KeyCursorMark>();
  }
  cursor_->set_active(true);
  place_ = std::min(place_, homes.size() - 1);
  const Vec3 at =
      held_ ? Vec3{board.cars[*held_].x, board.cars[*held_].y, kHeldDepth} : Vec3{homes[place_].x, homes[place_].y, 0};
  cursor_->set_position({at.x, at.y, at.z - kInFront});
  cursor_->set_local_scale(held_ ? kHeldScale : kRestingScale);
  auto* mark = cursor_->get<KeyCursorMark>();
  mark->place = static_cast<int>(place_);
  mark->held = static_cast<bool>(held_);
}

}  // namespace tp::board
