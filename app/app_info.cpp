// The game's name as the command line and the data folder use it.
namespace tp::app {
const char* game_name() { return "trainpuzzle"; }
}  // namespace tp::app
