// One frame's worth of progress writes: the eight keys that save_start() writes after a
// clear, with the save file on the real disk, against the same eight single-row writes in
// SQLite (WAL, synchronous=NORMAL, one autocommit UPSERT per key).
//
// Each benchmark times every iteration (eight writes) by hand; after the run the median,
// the 99th percentile and the ratio ours/SQLite are printed. The headline pair runs the
// frames back to back (the background fsync then overlaps later frames: the worst case);
// the FramePaced pair leaves the rest of a 16.7 ms frame between bursts, as the game does;
// the last pair flushes to the disk inside every write, for reference. The folder is $TP_BENCH_DIR or
// the system temp folder; the bench refuses a tmpfs (which would hide the disk).
//   ./bench/storage_bench                       (all)
//   ./bench/storage_bench --benchmark_filter=Ours
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <string>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/stores/json_save_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kKeys[8] = {"level_save",         "clear_count_save",      "clear_flag_save",
                                  "cardLock_Flag_save", "clear_count_lock_save", "clear_count_full_save",
                                  "prov_level_save",    "card_set_level_save"};
constexpr int kIterations = 2000;

struct Stats {
  double median_us = 0, p99_us = 0, max_us = 0;
  std::size_t samples = 0;
};
std::map<std::string, Stats> g_stats;  // by benchmark name

Stats summarise(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  Stats s;
  s.samples = us.size();
  if (us.empty()) return s;
  auto at = [&](double q) {
    const auto i = static_cast<std::size_t>(q * static_cast<double>(us.size() - 1) + 0.5);
    return us[std::min(i, us.size() - 1)];
  };
  s.median_us = at(0.5);
  s.p99_us = at(0.99);
  s.max_us = us.back();
  return s;
}

void report(benchmark::State& state, const std::string& name, std::vector<double> samples) {
  const Stats s = summarise(std::move(samples));
  state.counters["median_us"] = s.median_us;
  state.counters["p99_us"] = s.p99_us;
  state.counters["max_us"] = s.max_us;
  g_stats[name] = s;
}

fs::path bench_dir(const char* sub) {
  fs::path base = std::getenv("TP_BENCH_DIR") ? fs::path(std::getenv("TP_BENCH_DIR")) : fs::temp_directory_path();
  fs::path dir = base / ("tp-storage-bench-" + std::to_string(::getpid())) / sub;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

bool on_tmpfs(const fs::path& p) {
  struct statfs st {};
  return ::statfs(p.c_str(), &st) == 0 && st.f_type == 0x01021994;  // TMPFS_MAGIC
}

// ---------------------------------------------------------------------------------------
// Ours: the eight writes as save_start() makes them. `frame_paced` waits out the rest of a
// 16.7 ms frame between iterations, as the game does (a clear comes at most every 5 s), so
// the background fsync of one frame does not overlap the next frame's writes.
void run_ours(benchmark::State& state, const std::string& name, tp::Durability durability, bool frame_paced) {
  const fs::path dir = bench_dir(name.c_str());
  if (on_tmpfs(dir)) {
    state.SkipWithError("the bench folder is on tmpfs; set TP_BENCH_DIR to a disk folder");
    return;
  }
  tp::EventLog events;
  tp::JsonSaveFile save(dir, events, {durability, "save.json"});
  // The other keys of the file, so that it has its real size.
  save.set_int("kidouCount", 1);
  save.set_date("todayNow", tp::Date{2017, 11, 4});
  save.set_int("kidou_rev", 3);
  save.set_int("review", 0);
  save.set_int("heartCount", 0);
  save.set_bool("easyS_sumi", false);
  save.wait_durable();

  std::vector<double> samples;
  samples.reserve(kIterations);
  int n = 0;
  for (auto _ : state) {
    ++n;
    const auto t0 = Clock::now();
    save.set_int(kKeys[0], n % 8 + 1);
    save.set_int(kKeys[1], n);
    save.set_int(kKeys[2], 0);
    save.set_bool(kKeys[3], n % 2 == 0);
    save.set_int(kKeys[4], n / 231);
    save.set_int(kKeys[5], 0);
    save.set_int(kKeys[6], n % 8);
    save.set_int(kKeys[7], n % 8 + 1);
    const auto t1 = Clock::now();
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
    samples.push_back(us);
    state.SetIterationTime(us / 1e6);
    if (frame_paced) std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  save.wait_durable();
  report(state, name, std::move(samples));
  fs::remove_all(dir);
}

void BM_Ours_Background(benchmark::State& s) { run_ours(s, "Ours_Background", tp::Durability::Background, false); }
void BM_Ours_Background_FramePaced(benchmark::State& s) {
  run_ours(s, "Ours_Background_FramePaced", tp::Durability::Background, true);
}
void BM_Ours_FsyncBeforeRename(benchmark::State& s) {
  run_ours(s, "Ours_FsyncBeforeRename", tp::Durability::BeforeRename, false);
}

// ---------------------------------------------------------------------------------------
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite %s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
  }
}

void run_sqlite(benchmark::State& state, const std::string& name, const char* synchronous, bool frame_paced = false) {
  const fs::path dir = bench_dir(name.c_str());
  sqlite3* db = nullptr;
  check(sqlite3_open((dir / "save.sqlite").c_str(), &db), db, "open");
  check(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db, "wal");
  check(sqlite3_exec(db, (std::string("PRAGMA synchronous=") + synchronous).c_str(), nullptr, nullptr, nullptr), db,
        "synchronous");
  check(sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)", nullptr, nullptr,
                     nullptr),
        db, "create");
  sqlite3_stmt* up = nullptr;
  check(sqlite3_prepare_v2(db,
                           "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &up, nullptr),
        db, "prepare");
  auto upsert = [&](const char* key, const char* type, int value) {
    sqlite3_bind_text(up, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(up, 2, type, -1, SQLITE_STATIC);
    sqlite3_bind_int(up, 3, value);
    check(sqlite3_step(up), db, "step");
    sqlite3_reset(up);
  };
  for (const char* k : {"kidouCount", "kidou_rev", "review", "heartCount"}) upsert(k, "int", 0);

  std::vector<double> samples;
  samples.reserve(kIterations);
  int n = 0;
  for (auto _ : state) {
    ++n;
    const auto t0 = Clock::now();
    upsert(kKeys[0], "int", n % 8 + 1);
    upsert(kKeys[1], "int", n);
    upsert(kKeys[2], "int", 0);
    upsert(kKeys[3], "bool", n % 2 == 0);
    upsert(kKeys[4], "int", n / 231);
    upsert(kKeys[5], "int", 0);
    upsert(kKeys[6], "int", n % 8);
    upsert(kKeys[7], "int", n % 8 + 1);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    samples.push_back(us);
    state.SetIterationTime(us / 1e6);
    if (frame_paced) std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  sqlite3_finalize(up);
  sqlite3_close(db);
  report(state, name, std::move(samples));
  fs::remove_all(dir);
}

void BM_SQLite_WalNormal(benchmark::State& s) { run_sqlite(s, "SQLite_WalNormal", "NORMAL"); }
void BM_SQLite_WalNormal_FramePaced(benchmark::State& s) {
  run_sqlite(s, "SQLite_WalNormal_FramePaced", "NORMAL", true);
}
void BM_SQLite_WalFull(benchmark::State& s) { run_sqlite(s, "SQLite_WalFull", "FULL"); }

BENCHMARK(BM_Ours_Background)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SQLite_WalNormal)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours_Background_FramePaced)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SQLite_WalNormal_FramePaced)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
// For reference: both with a disk flush inside every write.
BENCHMARK(BM_Ours_FsyncBeforeRename)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SQLite_WalFull)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const fs::path probe = bench_dir("probe");
  std::printf("bench folder: %s (%s)\n", probe.parent_path().c_str(),
              on_tmpfs(probe) ? "tmpfs: NOT a real disk" : "not tmpfs");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(probe.parent_path());

  std::printf("\neight progress writes per frame (microseconds per frame):\n");
  std::printf("%-36s %10s %10s %10s %8s\n", "", "median", "p99", "max", "frames");
  for (const auto& [name, s] : g_stats)
    std::printf("%-36s %10.1f %10.1f %10.1f %8zu\n", name.c_str(), s.median_us, s.p99_us, s.max_us, s.samples);
  auto find = [](const char* name) -> const Stats* {
    const auto it = g_stats.find(name);
    return it == g_stats.end() ? nullptr : &it->second;
  };
  const Stats* ours = find("Ours_Background");
  const Stats* lite = find("SQLite_WalNormal");
  if (ours && lite && lite->median_us > 0) {
    std::printf("\nours (background fsync) vs SQLite (WAL, synchronous=NORMAL):\n");
    std::printf("  median ours %.1f us, p99 ours %.1f us, median SQLite %.1f us, p99 SQLite %.1f us\n", ours->median_us,
                ours->p99_us, lite->median_us, lite->p99_us);
    std::printf("  ratio ours/SQLite: median %.2f, p99 %.2f\n", ours->median_us / lite->median_us,
                ours->p99_us / lite->p99_us);
    std::printf("  target: median and p99 under 2000 us: %s; at most SQLite's median: %s\n",
                ours->median_us < 2000 && ours->p99_us < 2000 ? "met" : "NOT met",
                ours->median_us <= lite->median_us ? "met" : "NOT met");
  }
  const Stats* ours_paced = find("Ours_Background_FramePaced");
  const Stats* lite_paced = find("SQLite_WalNormal_FramePaced");
  if (ours_paced && lite_paced && lite_paced->median_us > 0)
    std::printf(
        "  one burst per 16.7 ms frame: median ours %.1f us, p99 ours %.1f us, median SQLite "
        "%.1f us, ratio %.2f\n",
        ours_paced->median_us, ours_paced->p99_us, lite_paced->median_us,
        ours_paced->median_us / lite_paced->median_us);
  return 0;
}
