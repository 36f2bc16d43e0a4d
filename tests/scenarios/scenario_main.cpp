// The game's executable with the runner's test scene added, for the scenario tests.
#include "app/app_main.h"
#include "runner_test_scene.h"

int main(int argc, char** argv) { return tp::app::app_main(argc, argv, tp::test::add_runner_test_scenes); }
