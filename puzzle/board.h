// The board as a plain value, and the truth of it: where each car stands and its home
// place, each car's box, the drag rule, the car held and whether the board takes input.
// The puzzle directors hold one and change it only through its operations (shuffle, pick
// up, move, drop, put back); the car objects show it. The solve command, the browser's
// query, the monkey and the tests read the board only through it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/physics2d.h"
#include "platform/system/random.h"
#include "puzzle/board_rules.h"
#include "puzzle/solve_planner.h"

namespace tp {

struct Board {
  static constexpr Vec2 kGone{1e9f, 1e9f};  // where a car missing from the scene "stands": on no home place

  // A car's box about the place it stands on, at rest: what a press hits and a drop covers.
  struct Box {
    Vec2 offset;   // of the box's middle from the car's place
    Vec2 extents;  // half the box's size
  };

  // What a drop did.
  struct Drop {
    std::size_t car = 0;                // the car let go
    std::optional<std::size_t> target;  // the car it swapped with; none when it went back
  };

  // Where car i stands (x, y), in the board's index order; a held car where the drag has it.
  std::vector<Vec2> cars;
  std::vector<std::string> names;  // car i's scene-object name
  std::vector<bool> shown;         // car i is on screen (the cars are hidden before a deal)
  std::vector<Vec2> homes;         // car i's home place
  std::vector<Box> boxes;          // car i's box
  board::DragRule rule = board::DragRule::OneAxis;
  std::optional<std::size_t> held;  // the car picked up, if any
  Vec2 picked_up_at;                // where the last car picked up stood (kept after its drop)
  bool paused = false;              // a pop-up is open over the board (the pop-up core's flag, copied in)
  bool clearing = false;            // from the solving drop until the next deal

  bool takes_input() const { return !paused && !clearing; }
  // Every car within the home tolerance of its own home place (exactly 0.5 away still is).
  bool solved() const;
  // For each car the home place it stands on (within `tolerance`), or -1.
  std::vector<int> places(float tolerance) const;
  // True when the cars stand one each on the home places, within `tolerance`.
  bool one_car_per_home(float tolerance) const;
  // The next drag of a player who knows the answer, onto a direct neighbour: the car on
  // home place `from` dropped on place `to`; {0, 0} when every car is home (the drop that
  // finds the board solved). Nullopt when the cars do not stand one each on the homes.
  std::optional<solve::Drag> next_drag() const;

  // The first car shown whose box holds the world point, as a press finds it.
  std::optional<std::size_t> car_at(Vec2 point) const;
  // The car standing on a place (within the home tolerance), shown or not.
  std::optional<std::size_t> car_on(Vec2 place) const;
  // Car i's box where it stands now.
  Bounds2D box_of(std::size_t car) const;

  // Picks up car i (a car held before goes back first).
  void pick_up(std::size_t car);
  // Moves the held car towards a world point under the drag rule, within its reach.
  void move_held(Vec2 pointer);
  // Lets go of the held car: it swaps places with the first car in board order whose box
  // it covers by a quarter of its own, else it goes back to where it was picked up.
  // Nothing held: nullopt.
  std::optional<Drop> drop();
  // A held car goes back to where it was picked up and is let go.
  void put_back();
  // Each of the first `trades` cars swaps places with a car drawn at random (itself
  // included), in board order; nothing checks the outcome.
  void shuffle(Random& random, int trades);
};

}  // namespace tp
