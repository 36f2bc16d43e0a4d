// The desktop backend's drawing and sound, offscreen (a software renderer on a surface,
// no display needed): every asset loads, the painter keeps depth order, tints and group
// transparency, labels show Japanese glyphs and break lines, every scene draws with
// pictures that exist, the first loading screen decodes only small pictures, and the
// main scene's board shows nine distinct cars.
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "platform/sdl/display.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/mixer_library.h"
#include "puzzle_fixture.h"
#include "scenes/scene_list.h"

namespace tp::sdl {
namespace {

const std::filesystem::path kAssets = TP_SOURCE_ASSETS;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
  return {p[0], p[1], p[2]};  // RGB24: bytes in r, g, b order
}

// Mean absolute difference per channel of two captures over a screen rectangle given
// in screen pixels from the bottom left.
double difference(SDL_Surface* a, SDL_Surface* b, Vec2 center, Vec2 size) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(a->h - center.y - size.y / 2); y < a->h - center.y + size.y / 2; ++y)
    for (int x = static_cast<int>(center.x - size.x / 2); x < center.x + size.x / 2; ++x) {
      if (x < 0 || y < 0 || x >= a->w || y >= a->h) continue;
      const Rgb p = pixel(a, x, y), q = pixel(b, x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      n += 3;
    }
  return n ? sum / n : 0;
}

Rgb mean(SDL_Surface* s, Vec2 center, Vec2 size) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = static_cast<int>(s->h - center.y - size.y / 2); y < s->h - center.y + size.y / 2; ++y)
    for (int x = static_cast<int>(center.x - size.x / 2); x < center.x + size.x / 2; ++x) {
      const Rgb p = pixel(s, x, y);
      r += p.r, g += p.g, b += p.b, ++n;
    }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

TEST(SdlAssets, EveryPictureSoundAndTheFontLoad) {
  OffscreenCanvas canvas(64, 64);
  DrawingKit kit(canvas.renderer(), kAssets, find_japanese_font());
  // Pictures decode when first drawn: ask for each file's so every one is decoded here.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(kAssets / "pictures")) {
    if (e.path().extension() != ".png") continue;
    ++files;
    const std::string id =
        std::filesystem::relative(e.path(), kAssets / "pictures").replace_extension().generic_string();
    const Picture* p = kit.pictures.find(id);
    ASSERT_NE(p, nullptr) << id;
    EXPECT_GT(p->width, 0) << id;
  }
  EXPECT_GT(files, 0u);
  EXPECT_EQ(kit.pictures.size(), files);

  // Every picture the train catalogue names is among them.
  std::ifstream in(kAssets / "catalogue.json");
  const auto catalogue = nlohmann::json::parse(in);
  int named = 0;
  for (const auto& category : catalogue.at("categorys"))
    for (const auto& type : category.at("types"))
      for (const auto& element : type.at("elements")) {
        const std::string id = element.at("t_Sprite");
        EXPECT_NE(kit.pictures.find(id), nullptr) << id;
        ++named;
      }
  EXPECT_EQ(named, 48);

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(kAssets / "sounds");
  EXPECT_EQ(audio.clips(), 11u);  // read and checked at once
  audio.wait_until_open();
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(audio.clips(), 11u);  // the ten effects and the tap train's own
  // Ten effects in quick succession all sound together.
  for (const char* clip :
       {"po", "pop", "pui", "pingpong", "soukouon", "kirakirarin", "gachan", "fuii", "pachin", "pinporon"})
    audio.play(clip);
  EXPECT_EQ(audio.playing(), 10);
}

// Without its sounds folder the game does not start silent: the folder is named, as a
// missing pictures folder is.
TEST(SdlAssets, AMissingSoundsFolderStopsTheStartWithItsName) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path nowhere = kAssets / "no-such-sounds";
  try {
    MixerAudio silent(nowhere);
    ADD_FAILURE() << "a missing sounds folder started";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "no sounds folder at " + nowhere.string());
  }
}

// Not a picture, cut short or damaged inside: each stops the game naming the file and
// the fault, whether the first frame draws it or the check after that frame finds it; the
// start itself reads no picture file.
TEST(SdlAssets, ABrokenPictureStopsTheGameWithItsName) {
  std::string good;
  {
    std::ifstream in(kAssets / "pictures/ui/button.png", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(good.size(), 200u);
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  const struct {
    const char* name;
    std::string contents;
    const char* fault;
  } cases[] = {
      {"text", "not a png", "not a PNG file"},
      {"torn", good.substr(0, good.size() / 2), "cut short"},
      {"no_end", good.substr(0, good.size() - 12), "cut short"},
      {"flipped", flipped, "fails its check"},
  };
  const auto dir = std::filesystem::temp_directory_path() / ("tp_broken_" + std::to_string(getpid()));
  OffscreenCanvas canvas(16, 16);
  auto expect_named = [](const SdlError& e, const char* fault) {
    EXPECT_NE(std::string(e.what()).find("picture ui/cracked ("), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "pictures" / "ui");
    std::filesystem::copy_file(kAssets / "pictures/ui/white.png", dir / "pictures/ui/white.png");
    std::ofstream(dir / "pictures/ui/cracked.png", std::ios::binary) << c.contents;
    DrawingKit kit(canvas.renderer(), dir, find_japanese_font());
    EXPECT_NE(kit.pictures.find("ui/white"), nullptr);
    try {
      kit.pictures.check_all();
      ADD_FAILURE() << "the check after the first frame passed a broken picture";
    } catch (const SdlError& e) {
      expect_named(e, c.fault);
    }
    DrawingKit drawn_first(canvas.renderer(), dir, find_japanese_font());
    try {
      drawn_first.pictures.find("ui/cracked");
      ADD_FAILURE() << "a broken picture was drawn";
    } catch (const SdlError& e) {
      expect_named(e, c.fault);
    }
  }
  std::filesystem::remove(dir / "pictures/ui/cracked.png");
  DrawingKit kit(canvas.renderer(), dir, find_japanese_font());
  EXPECT_NO_THROW(kit.pictures.check_all());
  EXPECT_NE(kit.pictures.find("ui/white"), nullptr);
  std::filesystem::remove_all(dir);
}

// The bytes of a PNG file without its chunks of type `type`.
std::string without_chunk(const std::string& png, const char* type) {
  std::string out = png.substr(0, 8);
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
    const std::size_t length = (std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) | (std::size_t{p[2]} << 8) | p[3];
    if (png.compare(at + 4, 4, type) != 0) out += png.substr(at, 12 + length);
    at += 12 + length;
  }
  return out;
}

// The asset generator writes whether each picture is opaque and its opaque core into
// the file, so the start need not walk the pixels: for every picture the game ships,
// what it writes is what the pixels themselves say (the same files without that chunk).
TEST(SdlAssets, EveryPictureCarriesTheOpacityItsPixelsHave) {
  const auto dir = std::filesystem::temp_directory_path() / ("tp_opacity_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::vector<std::string> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "pictures")) {
    if (entry.path().extension() != ".png") continue;
    const auto rel = std::filesystem::relative(entry.path(), kAssets / "pictures");
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(png.find("opCr"), std::string::npos) << rel << " has no opacity chunk";
    std::filesystem::create_directories((dir / "pictures" / rel).parent_path());
    std::ofstream(dir / "pictures" / rel, std::ios::binary) << without_chunk(png, "opCr");
    ids.push_back(std::filesystem::path(rel).replace_extension().generic_string());
  }
  ASSERT_GT(ids.size(), 100u);
  OffscreenCanvas canvas(16, 16);
  DrawingKit shipped(canvas.renderer(), kAssets, find_japanese_font());
  DrawingKit judged(canvas.renderer(), dir, find_japanese_font());
  int opaque = 0, cores = 0;
  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    const Picture* a = shipped.pictures.find(id);
    const Picture* b = judged.pictures.find(id);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->opaque, b->opaque);
    EXPECT_EQ(std::tie(a->opaque_core.x, a->opaque_core.y, a->opaque_core.w, a->opaque_core.h),
              std::tie(b->opaque_core.x, b->opaque_core.y, b->opaque_core.w, b->opaque_core.h));
    opaque += a->opaque;
    cores += a->opaque_core.w > 0;
  }
  // Both kinds occur, so the comparison above saw each.
  EXPECT_GT(opaque, 0);
  EXPECT_GT(cores, opaque);
  std::filesystem::remove_all(dir);
}

// The browser's build downloads the clips as MP3 (a tenth of the bytes); the desktop's
// SDL_mixer must decode the same files through Mix_LoadWAV, each as long as its WAV (give
// or take the encoder's few milliseconds of padding), and play them together, so one
// compressed file would serve both.
TEST(SdlAssets, TheCompressedSoundsPlayInTheMixerAsLongAsTheirWaves) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  const auto mixer = MixerLibrary::load();
  ASSERT_TRUE(mixer) << SDL_GetError();
  ASSERT_EQ(mixer->OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << SDL_GetError();
  mixer->AllocateChannels(MixerAudio::kChannels);
  constexpr double kBytesPerSecond = 44100.0 * 2 * 2;
  const char* const effects[] = {"po",     "pop",  "pui",    "pingpong", "soukouon", "kirakirarin",
                                 "gachan", "fuii", "pachin", "pinporon", "densha"};
  std::vector<Mix_Chunk*> chunks;
  for (const char* clip : effects) {
    SCOPED_TRACE(clip);
    const std::string wav = (kAssets / "sounds" / (std::string(clip) + ".wav")).string();
    const std::string mp3 = (std::filesystem::path(TP_COMPRESSED_SOUNDS) / (std::string(clip) + ".mp3")).string();
    Mix_Chunk* wave = mixer->LoadWAV_RW(SDL_RWFromFile(wav.c_str(), "rb"), 1);
    Mix_Chunk* compressed = mixer->LoadWAV_RW(SDL_RWFromFile(mp3.c_str(), "rb"), 1);
    ASSERT_TRUE(wave && compressed) << SDL_GetError();
    const double wave_seconds = wave->alen / kBytesPerSecond, compressed_seconds = compressed->alen / kBytesPerSecond;
    EXPECT_GT(wave_seconds, 0.05);
    EXPECT_NEAR(compressed_seconds, wave_seconds + 0.03, 0.06);
    mixer->FreeChunk(wave);
    chunks.push_back(compressed);
  }
  for (Mix_Chunk* c : chunks) mixer->PlayChannel(-1, c, 0);
  EXPECT_EQ(mixer->Playing(-1), 11);
  mixer->HaltChannel(-1);
  for (Mix_Chunk* c : chunks) mixer->FreeChunk(c);
  mixer->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlAssets, NoAudioDeviceMeansSilenceNotFailure) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  MixerAudio audio(kAssets / "sounds");
  audio.play("pingpong");  // asked for before the opening: waits, then is dropped
  audio.wait_until_open();
  EXPECT_FALSE(audio.open());
  audio.play("pingpong");
  EXPECT_EQ(audio.playing(), 0);
}

// The sound opens after the first frame; what the game asked for until then plays as
// soon as it is open, overlapping as ever.
TEST(SdlAssets, SoundsAskedForBeforeTheDeviceOpensPlayOnceItIs) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(kAssets / "sounds");
  audio.play("po");
  audio.play("pingpong");
  audio.play("no-such-clip");
  audio.update();  // nothing opened yet: nothing changes
  EXPECT_FALSE(audio.open());
  EXPECT_EQ(audio.playing(), 0);
  audio.open_in_background();
  audio.wait_until_open();
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(audio.playing(), 2);
}

// A sound file that is not a whole WAV file stops the start naming it, though the mixer
// that would decode it opens only later.
TEST(SdlAssets, ABrokenSoundStopsTheStartWithItsName) {
  std::string good;
  {
    std::ifstream in(kAssets / "sounds/po.wav", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(good.size(), 1000u);
  std::string no_format = good;
  no_format.replace(12, 4, "junk");
  const struct {
    const char* name;
    std::string contents;
    const char* fault;
  } cases[] = {
      {"text", "not a wav", "not a WAV file"},
      {"torn", good.substr(0, good.size() / 2), "cut short"},
      {"header only", good.substr(0, 12), "no sound data"},
      {"no format", no_format, "no format"},
  };
  const auto dir = std::filesystem::temp_directory_path() / ("tp_broken_sound_" + std::to_string(getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "po.wav", std::ios::binary) << good;
    std::ofstream(dir / "cracked.wav", std::ios::binary) << c.contents;
    try {
      MixerAudio audio(dir);
      ADD_FAILURE() << "a broken sound was accepted";
    } catch (const SdlError& e) {
      EXPECT_NE(std::string(e.what()).find("sound cracked"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(dir / "cracked.wav");
  EXPECT_EQ(MixerAudio(dir).clips(), 1u);
  std::filesystem::remove_all(dir);
}

// A small scene of our own: two overlapping squares and a faded one.
struct PaintScene : test::TestWorld {
  PaintScene() { screen = {320, 180}; }
  OffscreenShooter shooter{kAssets};
  SurfacePtr shot() {
    frame();
    shooter.paint(build_draw_list(scene), screen);
    return capture(shooter.renderer());
  }
  ObjectRef square(const char* name, Vec3 at, Color color) {
    ObjectRef o = scene.create(name);
    o->set_position(at);
    auto& s = o->add<SpriteRenderer>();
    s.picture = "ui/white";
    s.color = color;
    return o;
  }
};

TEST(SdlPainter, NearerSpritesCoverFartherOnesWhateverTheSceneOrder) {
  PaintScene p;
  // Camera: 18 pixels per unit on a 320x180 screen; the middle is (160, 90).
  ObjectRef lifted = p.square("lifted", {0, 0, -1}, {0, 0, 1, 1});  // made first, yet in front
  p.square("resting", {0.5f, 0, 0}, {1, 0, 0, 1});
  SurfacePtr s = p.shot();
  const Rgb overlap = pixel(s.get(), 165, 90);
  EXPECT_GT(overlap.b, 200);
  EXPECT_LT(overlap.r, 50);
  const Rgb only_red = pixel(s.get(), 176, 90);
  EXPECT_GT(only_red.r, 200);
  EXPECT_LT(only_red.b, 50);

  lifted->set_position({0, 0, 1});  // put down behind
  s = p.shot();
  EXPECT_GT(pixel(s.get(), 165, 90).r, 200);
}

TEST(SdlPainter, GroupTransparencyTintsAndBackgroundsReachBeyondTheViewport) {
  PaintScene p;
  ObjectRef canvas = p.scene.create("Canvas");
  canvas->add<Canvas>();
  ObjectRef panel = p.scene.create("Panel", canvas);
  panel->add<CanvasGroup>().alpha = 0.5f;
  auto& img = panel->add<Image>();
  img.picture = "ui/white";
  img.size = {1920, 1080};
  img.color = {0, 1, 0, 1};
  SurfacePtr s = p.shot();
  // Half green over the black clear colour.
  const Rgb c = pixel(s.get(), 160, 90);
  EXPECT_NEAR(c.g, 128, 3);
  EXPECT_LT(c.r, 5);

  // The same list drawn letterboxed into a taller output leaves black bars.
  OffscreenCanvas tall(320, 240);
  DrawingKit kit(tall.renderer(), kAssets, find_japanese_font());
  kit.painter.paint(build_draw_list(p.scene), game_viewport(320, 240));
  SurfacePtr t = capture(tall.renderer());
  EXPECT_EQ(pixel(t.get(), 160, 10).g, 0);  // top bar
  EXPECT_NEAR(pixel(t.get(), 160, 120).g, 128, 3);
  EXPECT_EQ(pixel(t.get(), 160, 235).g, 0);  // bottom bar

  // A picture larger than the screen (a background made for wider and taller screens)
  // goes on into the bars, up to the output's edges.
  img.size = {1920, 1440};
  kit.painter.paint(build_draw_list(p.scene), game_viewport(320, 240));
  t = capture(tall.renderer());
  EXPECT_NEAR(pixel(t.get(), 160, 2).g, 128, 3);
  EXPECT_NEAR(pixel(t.get(), 160, 237).g, 128, 3);
}

TEST(SdlText, JapaneseGlyphsLineBreaksAndWrapping) {
  OffscreenCanvas canvas(64, 64);
  DrawingKit kit(canvas.renderer(), kAssets, find_japanese_font());
  auto size_of = [&](const char* text, float px, float box, TextAlign a = TextAlign::Center) {
    const TextBlock* b = kit.text.get(text, px, box, a);
    EXPECT_NE(b, nullptr) << text;
    return b ? Vec2{b->width, b->height} : Vec2{};
  };
  const Vec2 one = size_of("ステージ", 40, 1000);
  const Vec2 two = size_of("ステージ<BR>レベル", 40, 1000);
  const Vec2 two_lower = size_of("ステージ<br>レベル", 40, 1000);
  EXPECT_GT(one.x, 100);  // four full-width glyphs at 40 px
  EXPECT_NEAR(two.y, 2 * one.y, 2);
  EXPECT_EQ(two_lower, two);
  // A sentence in a narrow box wraps at spaces into lines no wider than the box.
  const Vec2 wrapped = size_of("Put the cars of each train in order", 40, 300);
  EXPECT_LE(wrapped.x, 300);
  EXPECT_GE(wrapped.y, 2 * one.y - 2);
  // Japanese has no spaces: it wraps between characters.
  const Vec2 ja = size_of("しゃりょうをならべかえよう", 40, 200);
  EXPECT_LE(ja.x, 200);
  EXPECT_GE(ja.y, 3 * one.y - 2);

  // Different kana draw different pixels: the font really has them (a font without
  // Japanese glyphs draws the same empty box for each).
  test::TestWorld w;
  w.screen = {400, 100};
  ObjectRef c = w.scene.create("Canvas");
  c->add<Canvas>().reference_size = {400, 100};
  ObjectRef label = w.scene.create("Label", c);
  auto& t = label->add<Text>();
  t.size = {400, 100};
  t.font_size = 60;
  t.color = {1, 1, 1, 1};
  OffscreenShooter shooter(kAssets);
  auto draw = [&](const char* text) {
    label->get<Text>()->text = text;
    w.frame();
    shooter.paint(build_draw_list(w.scene), w.screen);
    return capture(shooter.renderer());
  };
  SurfacePtr a = draw("あいう");
  SurfacePtr b = draw("かきく");
  SurfacePtr blank = draw(" ");
  EXPECT_GT(difference(a.get(), blank.get(), {200, 50}, {400, 100}), 5);
  EXPECT_GT(difference(a.get(), b.get(), {200, 50}, {400, 100}), 5);
}

// Each line of a label keeps its descenders: the line below does not wipe them, and the
// last line's fit inside the block.
TEST(SdlText, EveryLineKeepsItsDescenders) {
  OffscreenCanvas canvas(600, 300);
  DrawingKit kit(canvas.renderer(), kAssets, find_japanese_font());
  auto draw = [&](const char* text, int& height) {
    const TextBlock* b = kit.text.get(text, 48, 1000, TextAlign::Left);
    EXPECT_NE(b, nullptr);
    height = b ? static_cast<int>(b->height) : 0;
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer());
    if (b) {
      const SDL_Rect to{0, 0, static_cast<int>(b->width), height};
      SDL_RenderCopy(canvas.renderer(), b->texture.get(), nullptr, &to);
    }
    return capture(canvas.renderer());
  };
  int one_h = 0, two_h = 0;
  SurfacePtr one = draw("gjpqy", one_h);
  SurfacePtr two = draw("gjpqy<BR>gjpqy", two_h);
  ASSERT_GT(two_h, one_h);
  const int skip = two_h - one_h;  // the second line starts one line skip down
  int wiped = 0, clipped = 0, descender_ink = 0;
  for (int y = 0; y < one_h; ++y)
    for (int x = 0; x < one->w; ++x) {
      if (pixel(one.get(), x, y).r <= 128) continue;
      descender_ink += y >= skip;
      wiped += pixel(two.get(), x, y).r <= 64;
      clipped += pixel(two.get(), x, y + skip).r <= 64;
    }
  EXPECT_GT(descender_ink, 20) << "a line's block has room below the line skip for g, j, p, q and y";
  EXPECT_EQ(wiped, 0) << "the first line's descenders are left as drawn";
  EXPECT_EQ(clipped, 0) << "the last line is drawn whole";
}

// Every scene, started in both languages, draws only pictures that exist.
TEST(SdlScenes, EveryScenesPicturesExistInBothLanguages) {
  OffscreenCanvas canvas(64, 64);
  DrawingKit kit(canvas.renderer(), kAssets, find_japanese_font());
  for (const char* lang : {"ja", "en"}) {
    for (const std::string& name : scenes::all_scenes().names()) {
      SCOPED_TRACE(name + " " + lang);
      test::TestServices s;
      s.device.set_language(lang);
      Engine engine(s.services, scenes::all_scenes());
      ASSERT_TRUE(engine.start(name));
      int drawn = 0;
      for (int f = 0; f < 90; ++f) {
        engine.run_frame(1.0 / 60, {}, {1920, 1080});
        for (const DrawItem& item : build_draw_list(engine.scene())) {
          if (item.kind == DrawItem::Kind::Text) continue;
          EXPECT_NE(kit.pictures.find(*item.picture), nullptr) << *item.picture;
          ++drawn;
        }
      }
      EXPECT_GT(drawn, 0);
    }
  }
}

// The loading screen over the intro at the game's first frame is one colour but for the
// drawing in its middle, and a software GL driver keeps every texture in the process: the
// frame decodes none of the intro it hides and only small pictures of its own, not one
// the size of the screen.
TEST(SdlScenes, TheFirstLoadingScreenDecodesNothingItHidesAndNoFullScreenPicture) {
  test::TestServices s;
  Engine engine(s.services, scenes::all_scenes());
  ASSERT_TRUE(engine.start(scenes::kIntroScene));
  engine.run_frame(1.0 / 60, {}, {1920, 1080});
  ASSERT_EQ(engine.scene().name(), scenes::kIntroScene);
  ASSERT_TRUE(engine.scene().find("LoadPanel")) << "the loading screen shows from the first frame";
  const std::vector<DrawItem> items = build_draw_list(engine.scene());
  OffscreenShooter shooter(kAssets);
  shooter.paint(items, {1920, 1080});
  const PictureCache& pictures = shooter.kit()->pictures;
  EXPECT_FALSE(pictures.decoded("ui/intro_bg"));
  std::set<std::string> decoded;
  long pixels = 0;
  for (const DrawItem& item : items)
    if (item.kind != DrawItem::Kind::Text && pictures.decoded(*item.picture) && decoded.insert(*item.picture).second) {
      const Picture* p = pictures.find(*item.picture);
      ASSERT_NE(p, nullptr) << *item.picture;
      pixels += static_cast<long>(p->width) * p->height;
    }
  EXPECT_FALSE(decoded.empty());
  // A full-screen picture is stored at 1320x740; the drawing is a small part of that.
  EXPECT_LT(pixels, 1320L * 740 / 8) << ::testing::PrintToString(decoded);
}

// The main scene's board: each of the nine cars and three icons shows where it stands,
// the clear sequence's marks have their pictures, and the three trains look different.
TEST(SdlScenes, MainSceneBoardShowsNineCarsAndThreeDifferentTrains) {
  test::PuzzleGame game;
  game.frame();
  OffscreenShooter shooter(kAssets);
  auto shot = [&] {
    shooter.paint(build_draw_list(game.scene()), game.screen);
    return capture(shooter.renderer());
  };
  SurfacePtr board = shot();
  std::vector<std::string> pictures;
  for (int i = 0; i < 9; ++i) {
    auto* s = game.gc().pieces[i]->get<SpriteRenderer>();
    pictures.push_back(s->picture);
    s->picture.clear();
  }
  SurfacePtr empty = shot();

  const Camera& cam = game.scene().camera();
  const float ppu = cam.pixels_per_unit(game.screen);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("car " + std::to_string(i + 1));
    const Vec2 at = cam.world_to_screen(game.gc().pieces[i]->position(), game.screen);
    EXPECT_GT(difference(board.get(), empty.get(), at, {1.6f * ppu, 0.8f * ppu}), 20);
  }
  for (int i = 0; i < 9; ++i) game.gc().pieces[i]->get<SpriteRenderer>()->picture = pictures[i];

  std::vector<Rgb> icons;
  for (const char* icon : {"piece_01_0", "piece_02_0", "piece_03_0"}) {
    const Vec2 at = cam.world_to_screen(game.scene().find(icon)->position(), game.screen);
    icons.push_back(mean(board.get(), at, {3.0f * ppu, 0.7f * ppu}));
  }
  for (int a = 0; a < 3; ++a)
    for (int b = a + 1; b < 3; ++b) {
      const int d =
          std::abs(icons[a].r - icons[b].r) + std::abs(icons[a].g - icons[b].g) + std::abs(icons[a].b - icons[b].b);
      EXPECT_GT(d, 15) << "icons " << a + 1 << " and " << b + 1 << " look alike";
    }

  // Through a clear: the marks it copies in draw pictures that exist.
  game.solve();
  int marks = 0;
  for (int f = 0; f < 5 * 60; ++f) {
    game.frame();
    for (const DrawItem& item : build_draw_list(game.scene()))
      if (item.kind != DrawItem::Kind::Text) {
        EXPECT_NE(shooter.kit()->pictures.find(*item.picture), nullptr) << *item.picture;
        marks += *item.picture == "ui/correct_mark";
      }
  }
  EXPECT_GT(marks, 0);
}

}  // namespace
}  // namespace tp::sdl
