// Engine benchmarks: one frame of 800 eased position tweens and 200 two-step sequences,
// in our layer and with the tweeny library doing the same work on the same objects;
// one frame of an idle scene of 100 objects with components; and one step of the real
// main scene left alone, with its draw list built and compared with the last one, as
// the front ends do for a frame they then skip.
//
//   build/release/bench/engine_bench
//
// Each tween benchmark reports ns_per_tween: the frame's time divided by the 1000
// animations (800 tweens + 200 sequences) it advances.
#include <benchmark/benchmark.h>
#include <cstdint>  // tweeny's headers need it first on GCC 12
#include <cstdio>
#include <filesystem>
#include <tweeny/tweeny.h>
#include <unistd.h>

#include "app/app_services.h"
#include "house/house_ads.h"
#include "house/house_consent.h"
#include "house/player_notice_panel.h"
#include "platform/engine/engine.h"
#include "platform/engine/paint_gate.h"
#include "platform/engine/view.h"
#include "platform/engine/visuals.h"
#include "platform/services/services.h"
#include "platform/stores/memory_stores.h"
#include "scenes/scene_list.h"

namespace tp {
namespace {

constexpr int kTweens = 800;
constexpr int kSequences = 200;
constexpr double kFrame = 1.0 / 60;

class NullAssets : public AssetStore {
 public:
  std::optional<std::string> read_text(std::string_view) const override { return std::nullopt; }
};

struct World {
  EventLog events;
  Random random{1};
  BasicDevice device{events};
  Settings settings;
  MemorySaveFile save{events};
  MemoryPrefsStore prefs{events};
  SilentAudio audio;
  NullAssets assets;
  HouseAds ads{events, device};
  HouseConsent consent{events, device, std::nullopt};
  PlayerNotices notices{events};
  PlayerNoticePanel notice_panel{notices, device};
  Services services{events, random, device, settings, save,    prefs,
                    audio,  assets, ads,    consent,  notices, {ads, consent, notice_panel}};
  Scene scene{services};
  std::vector<ObjectRef> movers;
  std::vector<ObjectRef> poppers;

  World() {
    for (int i = 0; i < kTweens; ++i) movers.push_back(scene.create("mover"));
    for (int i = 0; i < kSequences; ++i) poppers.push_back(scene.create("popper"));
  }
};

// Long durations: nothing finishes while the benchmark runs.
constexpr float kLong = 1e6f;

void BM_OurTweensOneFrame(benchmark::State& state) {
  World w;
  auto& t = w.scene.tweens();
  for (int i = 0; i < kTweens; ++i) t.move(w.movers[i], {float(i), 2, 0}, kLong).ease(Ease::OutBack);
  for (int i = 0; i < kSequences; ++i)
    t.sequence(w.poppers[i])
        .append(t.scale(w.poppers[i], {1.1f, 1.1f, 1}, kLong).ease(Ease::OutBack))
        .append(t.scale(w.poppers[i], {1, 1, 1}, kLong).ease(Ease::OutElastic));
  double now = 0;
  for (auto _ : state) {
    now += kFrame;
    t.advance(now);
  }
  state.counters["ns_per_tween"] =
      benchmark::Counter(double(state.iterations()) * (kTweens + kSequences),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_OurTweensOneFrame);

void BM_TweenyOneFrame(benchmark::State& state) {
  World w;
  using Move = tweeny::tween<float, float, float>;
  std::vector<Move> moves;
  moves.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    const Vec3 p = w.movers[i]->position();
    moves.push_back(
        tweeny::from(p.x, p.y, p.z).to(float(i), 2.0f, 0.0f).during(int(kLong)).via(tweeny::easing::backOut));
  }
  std::vector<Move> pops;
  pops.reserve(kSequences);
  for (int i = 0; i < kSequences; ++i) {
    const Vec3 s = w.poppers[i]->local_scale();
    pops.push_back(tweeny::from(s.x, s.y, s.z)
                       .to(1.1f, 1.1f, 1.0f)
                       .during(int(kLong))
                       .via(tweeny::easing::backOut)
                       .to(1.0f, 1.0f, 1.0f)
                       .during(int(kLong))
                       .via(tweeny::easing::elasticOut));
  }
  const int step_ms = 16;
  for (auto _ : state) {
    // The same work as ours: advance each animation and write it to its object.
    for (int i = 0; i < kTweens; ++i) {
      if (GameObject* o = w.movers[i].get()) {
        const auto v = moves[i].step(step_ms);
        o->set_position({v[0], v[1], v[2]});
      }
    }
    for (int i = 0; i < kSequences; ++i) {
      if (GameObject* o = w.poppers[i].get()) {
        const auto v = pops[i].step(step_ms);
        o->set_local_scale({v[0], v[1], v[2]});
      }
    }
  }
  state.counters["ns_per_tween"] =
      benchmark::Counter(double(state.iterations()) * (kTweens + kSequences),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TweenyOneFrame);

// A component that does a little per frame, as the decorations do.
class Spinner : public Component {
  TP_COMPONENT(Spinner)
 public:
  void on_frame() override {
    Vec3 p = object().local_position();
    p.y += 0.001f * frame_time();
    object().set_local_position(p);
  }
};

void BM_IdleSceneOneFrame(benchmark::State& state) {
  World w;
  w.scene.clear();
  for (int i = 0; i < 100; ++i) {
    ObjectDef def("obj");
    def.add<SpriteRenderer>([](SpriteRenderer& s) { s.picture = "trains/c0_t0_e0"; });
    if (i % 2 == 0) def.add<Spinner>();
    w.scene.instantiate(def);
  }
  for (auto _ : state) w.scene.run_frame(kFrame);
  state.counters["ns_per_frame"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleSceneOneFrame);

void BM_MainSceneIdleStep(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("tp_engine_bench_" + std::to_string(getpid()));
  app::ServicesConfig sc;
  sc.assets_dir = TP_SOURCE_ASSETS;
  sc.data_dir = data;
  sc.seed = 7;
  {
    // A player who started yesterday: no how-to page over the board.
    app::AppServices first(sc, nullptr);
    first.device().set_date(Date{2026, 1, 1});
    Engine engine(first.services(), scenes::all_scenes());
    engine.start("MainScene");
    for (int i = 0; i < 60; ++i) engine.run_frame(kFrame, {}, {1280, 720});
  }
  {
    app::AppServices app(sc, nullptr);
    app.device().set_date(Date{2026, 1, 2});
    Engine engine(app.services(), scenes::all_scenes());
    engine.start("MainScene");
    for (int i = 0; i < 180; ++i) engine.run_frame(kFrame, {}, {1280, 720});  // the background slides in
    PaintGate gate;
    const PaintTarget target{1280, 720, {0, 0, 1280, 720}, 0};
    int painted = 0;
    for (auto _ : state) {
      engine.run_frame(kFrame, {}, {1280, 720});
      painted += gate.admit(build_draw_list(engine.scene()), target);
    }
    state.counters["painted"] = painted;
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainSceneIdleStep)->Iterations(600);

// The console report, plus the ratio of our tween frame to tweeny's (medians when
// repetitions are asked for, else the single runs).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;
      if (name == "BM_OurTweensOneFrame") ours_ = run.GetAdjustedCPUTime();
      if (name == "BM_TweenyOneFrame") tweeny_ = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (ours_ > 0 && tweeny_ > 0)
      std::printf("tween frame, ours / tweeny: %.3f (%.1f ns vs %.1f ns per tween)\n", ours_ / tweeny_,
                  ours_ / (kTweens + kSequences), tweeny_ / (kTweens + kSequences));
  }

 private:
  double ours_ = 0;
  double tweeny_ = 0;
};

}  // namespace
}  // namespace tp

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tp::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
