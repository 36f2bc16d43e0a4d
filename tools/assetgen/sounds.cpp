// Synthesised sound effects: pops, chimes, a sparkle, a whoosh, a running-train rumble and a clank.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "wav_writer.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = static_cast<float>(kSampleRate);

// Small deterministic generator (xorshift32), so the files come out the same on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    float next() {  // uniform in -1..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t s_;
};

using Buffer = std::vector<float>;

Buffer silence(float seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0f); }

// Adds a tone whose frequency glides exponentially from f0 to f1, with a percussive envelope.
void addGlide(Buffer& b, float start, float dur, float f0, float f1, float amp, float attack, float decay,
              float harmonic2 = 0) {
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    float phase = 0;
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        float t = i / kRate;
        float f = f0 * std::pow(f1 / f0, t / dur);
        phase += 2 * kPi * f / kRate;
        float env = std::min(1.0f, t / attack) * std::exp(-t / decay);
        b[s0 + i] += amp * env * (std::sin(phase) + harmonic2 * std::sin(2 * phase));
    }
}

// A bell-like note: fundamental plus quickly fading upper partials.
void addBell(Buffer& b, float start, float freq, float amp, float decay) {
    static const float kPartials[][3] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.5f}, {3.01f, 0.18f, 0.3f}, {4.2f, 0.08f, 0.2f}};
    size_t s0 = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(decay * 6 * kRate);
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        float t = i / kRate;
        float v = 0;
        for (const auto& p : kPartials) v += p[1] * std::exp(-t / (decay * p[2])) * std::sin(2 * kPi * freq * p[0] * t);
        b[s0 + i] += amp * std::min(1.0f, t / 0.003f) * v;
    }
}

// A burst of noise through a one-pole low-pass (cutoff in Hz), optionally high-passed by subtracting it.
void addNoiseBurst(Buffer& b, Noise& rng, float start, float dur, float cutoff, bool highpass, float amp, float decay) {
    size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    float k = 1 - std::exp(-2 * kPi * cutoff / kRate), lp = 0;
    for (size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        float t = i / kRate;
        float x = rng.next();
        lp += k * (x - lp);
        float v = highpass ? x - lp : lp;
        b[s0 + i] += amp * std::min(1.0f, t / 0.001f) * std::exp(-t / decay) * v;
    }
}

// Peak-normalise, and fade the last few milliseconds so no effect ends on a click.
Buffer finish(Buffer b, float peak = 0.8f) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : b) v *= peak / m;
    size_t fade = std::min(b.size(), static_cast<size_t>(0.006f * kRate));
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
    return b;
}

Buffer po() {
    Buffer b = silence(0.16f);
    addGlide(b, 0, 0.16f, 520, 260, 1, 0.004f, 0.035f, 0.15f);
    return finish(b, 0.7f);
}

Buffer pop() {
    Noise rng(11);
    Buffer b = silence(0.14f);
    addGlide(b, 0, 0.14f, 800, 1500, 1, 0.002f, 0.03f, 0.3f);
    addNoiseBurst(b, rng, 0, 0.01f, 6000, true, 0.3f, 0.003f);
    return finish(b);
}

Buffer pui() {
    Buffer b = silence(0.3f);
    addGlide(b, 0, 0.3f, 1250, 480, 1, 0.015f, 0.12f, 0.25f);
    return finish(b, 0.7f);
}

Buffer pachin() {
    Noise rng(23);
    Buffer b = silence(0.14f);
    addNoiseBurst(b, rng, 0, 0.14f, 2500, true, 1, 0.012f);
    addGlide(b, 0, 0.1f, 3200, 2900, 0.5f, 0.001f, 0.02f);
    return finish(b);
}

Buffer pingpong() {
    Buffer b = silence(1.3f);
    addBell(b, 0.0f, 1318.5f, 1, 0.22f);   // E6
    addBell(b, 0.38f, 1046.5f, 1, 0.28f);  // C6
    return finish(b);
}

Buffer pinporon() {
    Buffer b = silence(1.1f);
    addBell(b, 0.0f, 1568.0f, 1, 0.14f);   // G6
    addBell(b, 0.17f, 1318.5f, 1, 0.14f);  // E6
    addBell(b, 0.34f, 2093.0f, 1, 0.22f);  // C7
    return finish(b);
}

Buffer kirakirarin() {
    Noise rng(37);
    Buffer b = silence(1.4f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f, 3136.0f, 4186.0f};
    for (int i = 0; i < 7; ++i) addBell(b, i * 0.055f, notes[i], 0.7f, 0.12f + i * 0.02f);
    // Shimmer: tiny high glints scattered over the tail.
    for (int i = 0; i < 26; ++i) {
        float t = 0.2f + 0.04f * i + 0.02f * rng.next();
        float f = 4500 + 2500 * (0.5f + 0.5f * rng.next());
        addBell(b, t, f, 0.12f * (1 - i / 30.0f), 0.05f);
    }
    return finish(b);
}

Buffer fuii() {
    Noise rng(41);
    const float dur = 0.8f;
    Buffer b = silence(dur);
    // Noise through a band-pass whose centre rises, under a soft rising tone.
    float low = 0, band = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate, u = t / dur;
        float fc = 300 * std::pow(10.0f, u);
        float f = 2 * std::sin(kPi * fc / kRate), q = 0.35f;
        float x = rng.next();
        low += f * band;
        float high = x - low - q * band;
        band += f * high;
        float env = std::sin(kPi * std::min(1.0f, u * 1.15f));
        b[i] += 0.8f * env * band;
    }
    addGlide(b, 0, dur, 320, 960, 0.12f, 0.25f, 0.6f);
    return finish(b, 0.7f);
}

Buffer soukouon() {
    Noise rng(53);
    const float dur = 2.0f;
    Buffer b = silence(dur);
    // Rumble: low-passed noise with a slow wobble.
    float lp1 = 0, lp2 = 0, k = 1 - std::exp(-2 * kPi * 220 / kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        lp1 += k * (rng.next() - lp1);
        lp2 += k * (lp1 - lp2);
        b[i] += 2.2f * lp2 * (0.8f + 0.2f * std::sin(2 * kPi * 7 * t));
    }
    // Clickety-clack: a pair of wheel knocks on every rail joint.
    for (float t = 0.05f; t < dur - 0.1f; t += 0.42f) {
        for (float dt : {0.0f, 0.11f}) {
            addNoiseBurst(b, rng, t + dt, 0.08f, 1800, false, 0.9f, 0.015f);
            addGlide(b, t + dt, 0.08f, 140, 90, 0.5f, 0.002f, 0.02f);
        }
    }
    // Fade in and out as the train passes.
    for (size_t i = 0; i < b.size(); ++i) {
        float u = i / (dur * kRate);
        b[i] *= std::min(1.0f, u / 0.12f) * std::min(1.0f, (1 - u) / 0.35f);
    }
    return finish(b, 0.75f);
}

Buffer gachan() {
    Noise rng(67);
    Buffer b = silence(0.6f);
    // Two metal hits ("ga", "chan"): inharmonic partials over a noise crack.
    const float partials[] = {523, 1187, 1853, 2647, 3510};
    for (float start : {0.0f, 0.09f}) {
        float scale = start == 0 ? 0.85f : 1.0f, pitch = start == 0 ? 0.8f : 1.0f;
        addNoiseBurst(b, rng, start, 0.06f, 3000, true, 0.8f * scale, 0.01f);
        for (int i = 0; i < 5; ++i)
            addGlide(b, start, 0.5f, partials[i] * pitch, partials[i] * pitch * 0.99f, 0.35f * scale / (1 + i * 0.4f),
                     0.001f, 0.09f / (1 + i * 0.3f));
    }
    return finish(b);
}

// The tap train's own sound: a short two-note horn, "pa-poo".
Buffer densha() {
    Buffer b = silence(0.42f);
    for (float f : {660.0f, 990.0f}) {
        addGlide(b, 0.0f, 0.16f, f, f * 0.98f, 0.5f, 0.008f, 0.06f, 0.2f);
        addGlide(b, 0.18f, 0.24f, f * 0.84f, f * 0.8f, 0.5f, 0.008f, 0.1f, 0.2f);
    }
    return finish(b, 0.6f);
}

}  // namespace

std::vector<std::pair<std::string, std::vector<float>>> soundEffects() {
    return {{"po", po()},
            {"pop", pop()},
            {"pui", pui()},
            {"pachin", pachin()},
            {"pingpong", pingpong()},
            {"pinporon", pinporon()},
            {"kirakirarin", kirakirarin()},
            {"fuii", fuii()},
            {"soukouon", soukouon()},
            {"gachan", gachan()},
            {"densha", densha()}};
}

}  // namespace assetgen
