// The main scene's start-day and network pieces: the network watcher with its alert
// template, the start-day check on "heart_controller", and the tap train with its heart.
#pragma once

#include "platform/engine/object_def.h"

namespace tp {
class Scene;
}

namespace tp::scenes {

// Where the tap train rests, left of the train icons (world units): the heading display
// stands right of the board, where the heart dropped 1.5 above the train would cover it.
inline constexpr float kTapTrainX = -7.6f;

ObjectDef net_check();
// The canvas the network alert is put on, drawn over "Canvas" and "Canvas_PopUp".
ObjectDef alert_canvas();
ObjectDef heart_controller();
ObjectDef tap_train();
// The network alert: a panel over a dimmed screen that still passes taps through (only
// the panel takes the presses that land on it), its
// four labels written by `NetworkAlert`; the ad notice shown is the iOS one on iOS,
// the Android one elsewhere.
Template net_alert();
// The heart the tap train drops: a heart over a countdown that removes the heart with
// itself once a minute is up.
Template heart();
// Sets the references of these pieces to other scene objects (the alert's canvas, the
// pop-up canvas, the how-to page in the scene's language); run among the scene's wiring
// steps.
void wire_startday_objects(Scene& scene);

}  // namespace tp::scenes
