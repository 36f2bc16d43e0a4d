// The train catalogue: liveries of the twelve trains and the drawing of their cars and icons.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

constexpr int kCarWidth = 256;
constexpr int kCarHeight = 128;
constexpr int kIconWidth = 384;
constexpr int kIconHeight = 96;

enum class Kind { Bullet, Commuter, Steam };

// How the body is decorated; each train of a kind uses a different combination.
enum class Band { ThickWithLine, TwoTone, DoubleLine, Chevrons };
enum class Windows { Square, Rounded, Porthole, Strip };
// The middle wagon of a goods train.
enum class Wagon { Tender, BoxCar, Tank, Hopper };

struct Livery {
    std::string name;
    Kind kind;
    Color body;    // main body colour
    Color band;    // livery band / lower half / boiler trim
    Color accent;  // doors, roof details, wheels of steam engines
    Band band_style;
    Windows windows;
    Wagon wagon;  // steam trains only
};

struct Category {
    std::string name;
    std::vector<Livery> trains;
};

// Three categories: bullet trains, commuter trains, steam and freight.
std::vector<Category> catalogue();

// Which way a car's front points: the board's trains face left, the trains passing
// behind the board run to the right.
enum class Facing { Left, Right };

// element 0 = front car (cab on the left), 1 = middle car, 2 = rear car (tail on the right);
// facing right, the same car turned round with its number still reading forwards.
Canvas drawCar(const Livery& livery, int element, Facing facing = Facing::Left);
// The three cars coupled, small, for the icon beside a row.
Canvas drawIcon(const Livery& livery);

}  // namespace assetgen
