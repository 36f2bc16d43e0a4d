// The check of the game data made before anything starts: a broken train catalogue, or
// one naming a picture that the pictures folder does not hold, would otherwise only show
// when a deal reaches for the missing train or picture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tp::app {

// What is wrong with the game data in `assets_dir`, naming the file, or nothing when it
// is fit to play.
std::optional<std::string> game_data_fault(const std::filesystem::path& assets_dir);

}  // namespace tp::app
