// Writes 8-bit RGBA pictures as lossless WebP files: the web game's atlas pages, which
// only browsers read, every one of which decodes WebP; a third smaller than the same
// pixels as PNG, and decoded to exactly the same pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// `px`: 8-bit straight-alpha rows, top row first. Returns false when the picture cannot
// be encoded or the file cannot be written.
bool writeLosslessWebp(const std::string& path, const std::vector<uint8_t>& px, int w, int h);

}  // namespace assetgen
