// "RunnerTestScene": a small scene of test objects for the runner's own tests. Every
// script command has something here to act on: world sprites and an interface button to
// press, drag and tap, probes whose fields selectors filter on and whose operations
// `call` runs (store writes, a sound, an address, a scene load), and a watcher that logs
// what the device reports when it changes.
#pragma once

#include "platform/engine/engine.h"

namespace tp::test {

inline constexpr const char* kRunnerTestScene = "RunnerTestScene";

void add_runner_test_scenes(SceneRegistry& registry);

}  // namespace tp::test
