// The mixer: clips checked at the start, the device opened in the background, plays.
#include "platform/sdl/mixer_audio.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/sdl/mixer_library.h"

namespace tp::sdl {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// A RIFF WAVE file with a format chunk and, after it, its sound data whole. Only the
// chunk headers are read: the samples are read when the mixer decodes the file.
// Returns "" or what is wrong.
std::string check_wav(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  std::FILE* in = ec ? nullptr : std::fopen(file.c_str(), "rb");
  if (!in) return "cannot be read";
  auto read = [in](unsigned char* to, std::size_t n) { return std::fread(to, 1, n, in) == n; };
  std::string why = "not a WAV file (no sound data)";
  unsigned char head[12];
  if (!read(head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    why = "not a WAV file";
  } else {
    bool format = false;
    for (std::uintmax_t at = 12; at < size;) {
      unsigned char chunk[8];
      if (size - at < 8 || !read(chunk, 8)) {
        why = "cut short";
        break;
      }
      const std::uint32_t length = le32(chunk + 4);
      if (length > size - at - 8) {
        why = "cut short";
        break;
      }
      if (std::memcmp(chunk, "fmt ", 4) == 0) format = length >= 16;
      if (std::memcmp(chunk, "data", 4) == 0) {
        why = format ? "" : "not a WAV file (no format before the sound)";
        break;
      }
      at += 8 + length + (length & 1);
      if (std::fseek(in, static_cast<long>(at), SEEK_SET) != 0) {
        why = "cannot be read";
        break;
      }
    }
  }
  std::fclose(in);
  return why;
}

}  // namespace

MixerAudio::MixerAudio(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // Missing game data, as a missing pictures folder is: named at start, whether or not an
  // audio device opens, instead of a game that is silent for no reason it tells.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("no sounds folder at " + folder.string());
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".wav") continue;
    const std::string name = entry.path().stem().string();
    if (const std::string why = check_wav(entry.path()); !why.empty()) {
      SDL_SetError("%s", why.c_str());
      throw SdlError("sound " + name + " (" + entry.path().string() + ") does not load");
    }
    files_.emplace(name, entry.path());
  }
}

MixerAudio::~MixerAudio() {
  if (opener_.joinable()) opener_.join();
  MixerLibrary* mix = opened_.mixer.get();
  if (opened_.open) {
    mix->HaltChannel(-1);
    for (auto& [name, chunk] : opened_.chunks) mix->FreeChunk(chunk);
    mix->CloseAudio();
  }
  if (mix) mix->Quit();
  if (opened_.audio_subsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
}

// On the opening thread: touches nothing but opened_ and files_ until finished_ is set.
void MixerAudio::open_now() {
  Opened& o = opened_;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "trainpuzzle: no audio (%s); playing silent\n", SDL_GetError());
    return;
  }
  o.audio_subsystem = true;
  o.mixer = MixerLibrary::load();
  if (!o.mixer) {
    std::fprintf(stderr, "trainpuzzle: no sound mixer (%s); playing silent\n", SDL_GetError());
    return;
  }
  if (o.mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "trainpuzzle: no audio device opens (%s); playing silent\n", SDL_GetError());
    return;
  }
  o.open = true;
  o.mixer->AllocateChannels(kChannels);
  for (const auto& [name, file] : files_) {
    Mix_Chunk* chunk = o.mixer->LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (chunk)
      o.chunks.emplace(name, chunk);
    else
      std::fprintf(stderr, "trainpuzzle: sound %s does not load: %s\n", name.c_str(), SDL_GetError());
  }
}

void MixerAudio::open_in_background() {
  if (opener_.joinable() || ready_) return;
  opener_ = std::thread([this] {
    open_now();
    // SDL keeps its error text per thread; only threads SDL made free theirs by themselves.
    SDL_TLSCleanup();
    finished_.store(true, std::memory_order_release);
  });
}

void MixerAudio::update() {
  if (ready_ || !finished_.load(std::memory_order_acquire)) return;
  if (opener_.joinable()) opener_.join();
  ready_ = true;
  for (const auto& clip : waiting_) play(clip);
  waiting_.clear();
  waiting_.shrink_to_fit();
}

void MixerAudio::wait_until_open() {
  open_in_background();
  if (opener_.joinable()) opener_.join();
  update();
}

void MixerAudio::play(std::string_view clip) {
  if (!ready_) {
    if (waiting_.size() < kChannels) waiting_.emplace_back(clip);
    return;
  }
  if (!opened_.open) return;
  auto it = opened_.chunks.find(clip);
  if (it == opened_.chunks.end()) return;
  opened_.mixer->PlayChannel(-1, it->second, 0);
}

int MixerAudio::playing() const { return open() ? opened_.mixer->Playing(-1) : 0; }

}  // namespace tp::sdl
