// Entry point of trainpuzzle: the game in a window, or headless with --headless.
#include "app/app_main.h"

int main(int argc, char** argv) { return tp::app::app_main(argc, argv); }
