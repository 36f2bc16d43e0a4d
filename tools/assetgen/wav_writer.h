// Writes mono 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

// Samples in -1..1; values outside are clipped. Returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples);

}  // namespace assetgen
