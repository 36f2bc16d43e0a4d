// The power-cut test. The save file's file operations go to a folder kept in memory that
// records, for each file, what was written since its last fsync and, for the folder, the
// renames since its last fsync. A power cut at a random step keeps only what was made
// durable: the data of a file up to its fsync, the folder's names up to its fsync, and of
// the rest a random choice (each write kept, dropped or cut short; the renames in the
// order they were made, up to a random one). The next start, itself cut at a random
// step half of the time (a cut during the recovery), must then find the last progress
// the game reported written, the one before it, or the write that was under way.
// The stores run without their background thread here: it only adds flushes, and a flush
// never makes what a cut leaves worse.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/stores/document_storage.h"
#include "platform/stores/stored_stores.h"

namespace tp {
namespace {

// One folder in memory, its files and what of them is on the "disk".
struct FolderState {
  struct DataChange {
    bool truncate = false;
    off_t offset = 0;
    std::string bytes;  // a write's bytes
    off_t length = 0;   // a truncation's length
  };
  struct File {
    std::string data;
    std::string durable;
    std::vector<DataChange> pending;  // since the last fsync
  };
  struct NameChange {
    enum class Kind { Link, Unlink, Rename, Exchange } kind;
    std::string from, to;
    int file = 0;
  };
  std::map<int, File> files;
  std::map<std::string, int> names;
  std::map<std::string, int> durable_names;
  std::vector<NameChange> pending_names;  // since the folder's last fsync
  int next_file = 1;

  static void apply(std::map<std::string, int>& names, const NameChange& c) {
    switch (c.kind) {
      case NameChange::Kind::Link: names[c.to] = c.file; break;
      case NameChange::Kind::Unlink: names.erase(c.from); break;
      case NameChange::Kind::Rename:
        if (names.count(c.from)) {
          names[c.to] = names[c.from];
          names.erase(c.from);
        }
        break;
      case NameChange::Kind::Exchange:
        if (names.count(c.from) && names.count(c.to)) std::swap(names[c.from], names[c.to]);
        break;
    }
  }
  static void apply(std::string& data, const DataChange& c) {
    if (c.truncate) {
      data.resize(static_cast<std::size_t>(c.length));
      return;
    }
    const auto end = static_cast<std::size_t>(c.offset) + c.bytes.size();
    if (data.size() < end) data.resize(end);
    data.replace(static_cast<std::size_t>(c.offset), c.bytes.size(), c.bytes);
  }

  // What the disk holds after a power cut now (`kill`: the process ends, the page cache
  // survives and everything is kept).
  FolderState after_cut(std::mt19937& rng, bool kill) const {
    FolderState out;
    out.next_file = next_file;
    out.names = durable_names;
    const std::size_t kept =
        kill ? pending_names.size() : std::uniform_int_distribution<std::size_t>(0, pending_names.size())(rng);
    for (std::size_t i = 0; i < kept; ++i) apply(out.names, pending_names[i]);
    for (const auto& [name, id] : out.names) {
      if (out.files.count(id)) continue;
      const File& f = files.at(id);
      std::string data = f.durable;
      for (const auto& c : f.pending) {
        const int choice = kill ? 0 : std::uniform_int_distribution<int>(0, 3)(rng);
        if (choice == 1) continue;  // dropped
        if (choice == 2 && !c.truncate && !c.bytes.empty()) {
          DataChange part = c;  // cut short: a prefix of the write reached the disk
          part.bytes.resize(std::uniform_int_distribution<std::size_t>(0, c.bytes.size() - 1)(rng));
          apply(data, part);
          continue;
        }
        apply(data, c);
      }
      out.files[id] = File{data, data, {}};
    }
    out.durable_names = out.names;
    return out;
  }
};

// The file operations over a FolderState, calling `step` after every change.
class RecordedFolder final : public FileOps {
 public:
  static constexpr int kFolder = 1000;
  explicit RecordedFolder(FolderState state) : state_(std::move(state)) {}
  std::function<void(const FolderState&)> step;
  const FolderState& state() const { return state_; }

  int openat(int dir, const char* name, int flags, mode_t) override {
    if (dir != kFolder) return fail(EBADF);
    if (std::string(name) == ".") return add_fd(-1);
    const auto it = state_.names.find(name);
    if (it != state_.names.end()) {
      if ((flags & O_CREAT) && (flags & O_EXCL)) return fail(EEXIST);
      if (flags & O_DIRECTORY) return fail(ENOTDIR);
      return add_fd(it->second);
    }
    if (!(flags & O_CREAT)) return fail(ENOENT);
    const int id = state_.next_file++;
    state_.files[id] = {};
    state_.names[name] = id;
    state_.pending_names.push_back({FolderState::NameChange::Kind::Link, {}, name, id});
    changed();
    return add_fd(id);
  }
  int close(int fd) override { return fds_.erase(fd) ? 0 : fail(EBADF); }
  int fstat(int fd, struct stat* st) override {
    const auto it = fds_.find(fd);
    if (it == fds_.end()) return fail(EBADF);
    describe(it->second.file, st);
    return 0;
  }
  int fstatat(int dir, const char* name, struct stat* st, int) override {
    if (dir != kFolder) return fail(EBADF);
    const auto it = state_.names.find(name);
    if (it == state_.names.end()) return fail(ENOENT);
    describe(it->second, st);
    return 0;
  }
  ssize_t read(int fd, void* buf, std::size_t n) override {
    auto& open = fds_.at(fd);
    const std::string& data = state_.files.at(open.file).data;
    const std::size_t at = std::min(open.offset, data.size());
    const std::size_t got = std::min(n, data.size() - at);
    std::memcpy(buf, data.data() + at, got);
    open.offset += got;
    return static_cast<ssize_t>(got);
  }
  ssize_t pwrite(int fd, const void* buf, std::size_t n, off_t offset) override {
    const FolderState::DataChange c{false, offset, std::string(static_cast<const char*>(buf), n), 0};
    auto& f = file_of(fd);
    FolderState::apply(f.data, c);
    f.pending.push_back(c);
    changed();
    return static_cast<ssize_t>(n);
  }
  int ftruncate(int fd, off_t length) override {
    const FolderState::DataChange c{true, 0, {}, length};
    auto& f = file_of(fd);
    FolderState::apply(f.data, c);
    f.pending.push_back(c);
    changed();
    return 0;
  }
  int fsync(int fd) override {
    const int file = fds_.at(fd).file;
    if (file < 0) {
      state_.durable_names = state_.names;
      state_.pending_names.clear();
    } else {
      auto& f = state_.files.at(file);
      f.durable = f.data;
      f.pending.clear();
    }
    changed();
    return 0;
  }
  int fdatasync(int fd) override { return fsync(fd); }
  int renameat2(int, const char* from, int, const char* to, unsigned flags) override {
    if (!state_.names.count(from)) return fail(ENOENT);
    const bool there = state_.names.count(to) > 0;
    using Kind = FolderState::NameChange::Kind;
    if (flags == RENAME_EXCHANGE && !there) return fail(ENOENT);
    if (flags == RENAME_NOREPLACE && there) return fail(EEXIST);
    const FolderState::NameChange c{flags == RENAME_EXCHANGE ? Kind::Exchange : Kind::Rename, from, to, 0};
    FolderState::apply(state_.names, c);
    state_.pending_names.push_back(c);
    changed();
    return 0;
  }
  int linkat(int, const char* from, int, const char* to) override {
    const auto it = state_.names.find(from);
    if (it == state_.names.end()) return fail(ENOENT);
    if (state_.names.count(to)) return fail(EEXIST);
    const FolderState::NameChange c{FolderState::NameChange::Kind::Link, {}, to, it->second};
    FolderState::apply(state_.names, c);
    state_.pending_names.push_back(c);
    changed();
    return 0;
  }
  int unlinkat(int, const char* name, int) override {
    if (!state_.names.count(name)) return fail(ENOENT);
    const FolderState::NameChange c{FolderState::NameChange::Kind::Unlink, name, {}, 0};
    FolderState::apply(state_.names, c);
    state_.pending_names.push_back(c);
    changed();
    return 0;
  }
  int faccessat(int, const char*, int, int) override { return 0; }

 private:
  struct Open {
    int file;  // -1: the folder
    std::size_t offset = 0;
  };
  static int fail(int err) {
    errno = err;
    return -1;
  }
  int add_fd(int file) {
    fds_[next_fd_] = Open{file};
    return next_fd_++;
  }
  FolderState::File& file_of(int fd) { return state_.files.at(fds_.at(fd).file); }
  void describe(int file, struct stat* st) const {
    *st = {};
    st->st_dev = 1;
    st->st_uid = ::geteuid();
    if (file < 0) {
      st->st_mode = S_IFDIR | 0700;
      st->st_nlink = 2;
      return;
    }
    st->st_ino = static_cast<ino_t>(file);
    st->st_mode = S_IFREG | 0600;
    st->st_size = static_cast<off_t>(state_.files.at(file).data.size());
    for (const auto& [name, id] : state_.names) st->st_nlink += id == file ? 1 : 0;
  }
  void changed() {
    if (step) step(state_);
  }

  FolderState state_;
  std::map<int, Open> fds_;
  int next_fd_ = 3;
};

std::unique_ptr<StoredSaveFile> start(RecordedFolder& folder, EventLog& events) {
  return std::make_unique<StoredSaveFile>(
      events,
      file_document_storage(StoreFolder{&folder, RecordedFolder::kFolder, {}}, "save.json", Durability::Background),
      nullptr);
}

int env_number(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// TP_POWER_ROUNDS=N runs N rounds instead of 400; TP_POWER_SEED picks another sequence.
TEST(StoragePowerCut, ACutAtAnyStepLeavesTheLastProgressReportedWrittenOrTheOneBefore) {
  const int rounds = env_number("TP_POWER_ROUNDS", 400);
  std::mt19937 rng(static_cast<std::mt19937::result_type>(env_number("TP_POWER_SEED", 20171104)));
  int losses = 0;
  int cut_recoveries = 0;
  std::size_t steps_total = 0;
  for (int round = 0; round < rounds; ++round) {
    // A run of the game: writes of growing (and shrinking) progress, a reset now and then,
    // restarts in between; every step of the folder is kept, with the progress reported
    // written so far (0: none, or reset).
    std::vector<FolderState> steps;
    std::vector<int> reported_before;  // per step: how many writes were reported before it
    std::vector<int> history{0};       // the progress after each reported write
    int in_flight = 0;
    // A quarter of the runs start as a power cut left an earlier run: save.json torn,
    // save.json.tmp holding the progress before it (what the start must recover).
    FolderState first;
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
      const int before = std::uniform_int_distribution<int>(1, 99999)(rng);
      const std::string good = store_to_json({{"w", StoreValue(std::in_place_type<int>, before)}}, kSaveFormat);
      first.files[1] = {good.substr(0, good.size() / 2), good.substr(0, good.size() / 2), {}};
      first.files[2] = {good, good, {}};
      first.names = first.durable_names = {{"save.json", 1}, {"save.json.tmp", 2}};
      first.next_file = 3;
      history = {before};
    }
    RecordedFolder folder{first};
    folder.step = [&](const FolderState& s) {
      steps.push_back(s);
      reported_before.push_back(static_cast<int>(history.size()) - 1);
    };
    EventLog events;
    events.subscribe([&](const Event& e) {
      if (e.kind != EventKind::Save || e.text.starts_with("failed")) return;
      history.push_back(in_flight);
    });
    auto save = start(folder, events);
    int n = history[0];
    const int writes = std::uniform_int_distribution<int>(1, 24)(rng);
    for (int i = 0; i < writes; ++i) {
      const int kind = std::uniform_int_distribution<int>(0, 11)(rng);
      if (kind == 0) {
        in_flight = 0;
        save->delete_all();
      } else if (kind == 1) {
        save.reset();
        save = start(folder, events);
      } else {
        n += std::uniform_int_distribution<int>(1, 3)(rng) == 1 ? 1 : std::uniform_int_distribution<int>(1, 99999)(rng);
        in_flight = n;
        save->set_int("w", n);
      }
    }
    save.reset();
    steps_total += steps.size();
    if (steps.empty()) continue;

    const std::size_t cut = std::uniform_int_distribution<std::size_t>(0, steps.size() - 1)(rng);
    const int r = reported_before[cut];
    const bool kill = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
    FolderState disk = steps[cut].after_cut(rng, kill);

    // The start after the cut, itself cut at a random step of its recovery half of the time.
    std::vector<FolderState> recovery;
    {
      RecordedFolder again{disk};
      again.step = [&](const FolderState& s) { recovery.push_back(s); };
      EventLog quiet;
      start(again, quiet);
      if (!recovery.empty() && std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
        const auto at = std::uniform_int_distribution<std::size_t>(0, recovery.size() - 1)(rng);
        disk = recovery[at].after_cut(rng, std::uniform_int_distribution<int>(0, 3)(rng) == 0);
        ++cut_recoveries;
      } else {
        disk = again.state().after_cut(rng, false);
      }
    }
    RecordedFolder last{disk};
    EventLog quiet;
    const int found = start(last, quiet)->get_int("w", 0);
    std::vector<int> allowed{history[static_cast<std::size_t>(r)]};
    if (r > 0) allowed.push_back(history[static_cast<std::size_t>(r) - 1]);
    // Everything written after the last report may have landed too (it was under way).
    for (std::size_t later = static_cast<std::size_t>(r) + 1; later < history.size(); ++later) {
      allowed.push_back(history[later]);
      break;
    }
    if (std::find(allowed.begin(), allowed.end(), found) == allowed.end()) {
      ++losses;
      ADD_FAILURE() << "round " << round << ", cut at step " << cut << " of " << steps.size() << ": found " << found
                    << ", last reported " << history[static_cast<std::size_t>(r)] << " history " << [&] {
                         std::string h;
                         for (int v : history) h += std::to_string(v) + " ";
                         return h + " r=" + std::to_string(r) + (kill ? " kill" : "");
                       }();
    }
  }
  std::printf("power-cut test: %d rounds (%d cut again during the recovery), %zu steps, %d rounds with a loss\n",
              rounds, cut_recoveries, steps_total, losses);
  EXPECT_EQ(losses, 0);
}

}  // namespace
}  // namespace tp
