// The main camera: orthographic, looking at the world's x-y plane; smaller z is nearer.
#pragma once

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace tp {

struct Camera {
  Vec2 center;            // world point at the middle of the screen
  float half_height = 5;  // world units from the middle to the top edge

  // Pixels per world unit on a screen of this size.
  float pixels_per_unit(ScreenSize screen) const { return screen.height / (2 * half_height); }
  Vec3 screen_to_world(Vec2 screen_point, ScreenSize screen) const {
    const float ppu = pixels_per_unit(screen);
    return {center.x + (screen_point.x - screen.width / 2) / ppu, center.y + (screen_point.y - screen.height / 2) / ppu,
            0};
  }
  Vec2 world_to_screen(Vec3 world, ScreenSize screen) const {
    const float ppu = pixels_per_unit(screen);
    return {screen.width / 2 + (world.x - center.x) * ppu, screen.height / 2 + (world.y - center.y) * ppu};
  }
};

}  // namespace tp
