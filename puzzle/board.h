// The board as a plain value: where each car stands and its home place, what the drag
// may do, whether a car is held and whether the board takes input. Both puzzle directors
// give theirs out (board()) and set the cars from one (place_cars()); the solve command,
// the browser's query, the monkey and the tests read the board only through it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "puzzle/car_hand.h"
#include "puzzle/solve_planner.h"

namespace tp {

struct Board {
  static constexpr Vec2 kGone{1e9f, 1e9f};  // where a removed car "stands": on no home place

  std::vector<Vec2> cars;          // where car i stands (x, y), in the board's index order
  std::vector<std::string> names;  // car i's scene-object name
  std::vector<bool> shown;         // car i is on screen (the cars are hidden before a deal)
  std::vector<Vec2> homes;         // car i's home place
  board::DragRule rule = board::DragRule::OneAxis;
  bool held = false;      // a car is picked up and follows the pointer
  bool paused = false;    // a pop-up is open over the board
  bool clearing = false;  // from the solving drop until the next deal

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
};

}  // namespace tp
