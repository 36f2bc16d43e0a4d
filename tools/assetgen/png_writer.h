// Writes 8-bit RGBA pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Returns false when the file cannot be written.
bool writePng(const std::string& path, const Canvas& canvas);
// The same from 8-bit straight-alpha rows, top row first.
bool writePng(const std::string& path, const std::vector<uint8_t>& px, int w, int h);

}  // namespace assetgen
