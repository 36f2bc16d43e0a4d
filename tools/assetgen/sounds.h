// The ten sound effects, synthesised from a fixed seed so every run gives the same samples.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// Each effect's file name (without extension) with its mono samples at 44.1 kHz.
std::vector<std::pair<std::string, std::vector<float>>> soundEffects();

}  // namespace assetgen
