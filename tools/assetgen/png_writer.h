// Writes 8-bit RGBA pictures as PNG files.
#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Returns false when the file cannot be written.
bool writePng(const std::string& path, const Canvas& canvas);

}  // namespace assetgen
