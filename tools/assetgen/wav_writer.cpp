// RIFF/WAVE writer for mono 16-bit PCM at 44.1 kHz.
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {
namespace {

// Writes the file front to back in one pass: both size fields are worked out from the sample count
// before any sample goes out, and put16 and put32 emit the low byte first, as RIFF requires,
// whatever the host's byte order.
void put16(std::ofstream& f, uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
                 static_cast<char>(v >> 24)};
    f.write(b, 4);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples; 100 samples give 236.
    put32(f, 36 + dataBytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kSampleRate);
    // Bytes per second, 88200, must agree with the 2-byte frame size below.
    put32(f, kSampleRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (float s : samples) {
        // Without the clamp, 1.5 would scale to 49151 and turn negative in the int16_t cast.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(f);
}

}  // namespace assetgen
