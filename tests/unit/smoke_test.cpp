// Builds a scene and runs a frame: the engine's parts fit together.
#include <gtest/gtest.h>

#include "test_world.h"

namespace tp {
TEST(EngineSmoke, EmptySceneRunsFrames) {
  test::TestWorld w;
  w.scene.create("a");
  w.frames(3);
  EXPECT_EQ(w.scene.frame_number(), 3u);
}
}  // namespace tp
