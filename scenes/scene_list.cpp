// Every scene the game can load, by name.
#include "scenes/scene_list.h"

#include "scenes/intro_scene.h"
#include "scenes/main_scene.h"
#include "scenes/picture_puzzle_scene.h"
#include "scenes/title_scene.h"

namespace tp::scenes {

SceneRegistry all_scenes() {
  SceneRegistry registry;
  registry.add(kIntroScene, build_intro_scene);
  registry.add("TitleScene", build_title_scene);
  registry.add("MainScene", build_main_scene);
  registry.add("PicturePuzzleScene", build_picture_puzzle_scene);
  return registry;
}

}  // namespace tp::scenes
