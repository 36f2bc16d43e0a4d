// Playing a scenario script: the app's services and engine, the fixed clock, the pointer,
// the commands, and the printed event lines.
#include "app/runner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <poll.h>
#include <sstream>
#include <unistd.h>
#include <unordered_set>
#include <variant>
#include <vector>

#include "app/app_services.h"
#include "app/network_answers.h"
#include "app/run_basics.h"
#include "app/scene_dump.h"
#include "app/selector.h"
#include "platform/engine/view.h"
#include "platform/headless/script.h"
#include "platform/sdl/offscreen_shooter.h"
#include "platform/stores/store_values.h"
#include "platform/system/printable.h"
#include "scenes/scene_list.h"

namespace tp::app {

namespace {

namespace fs = std::filesystem;
using CR = CommandResult;

std::string time_text(double seconds) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::fixed, 3);
  return std::string(buf, r.ptr);
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The shortest text that reads back as `v`: two different numbers never print alike.
std::string exact_number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Frames a run can play at most: in one command, and in the whole script.
constexpr double kMaxFrames = static_cast<double>(script::kMaxFrames);
// What a script asks for is added up only this far: a total beyond it is refused all the
// same, and a product of nested rounds never overflows (nor makes 0 x infinity).
constexpr double kAskedCeiling = 1e18;

Json store_value_json(const StoreValue& v) {
  struct Visitor {
    Json operator()(int x) const { return Json(x); }
    Json operator()(bool x) const { return Json(x); }
    Json operator()(const Date& x) const { return Json(x.to_string()); }
    Json operator()(const std::string& x) const { return Json(x); }
  };
  return std::visit(Visitor{}, v);
}

// A store file as it lies on disk: {} when there is none yet. Read as the stores read
// it, bounded: a link to /dev/zero or a FIFO put in its place is "unreadable", never a
// run that fills memory or waits for a writer.
Json store_file_json(const fs::path& path, std::string_view format, std::initializer_list<ValueType> allowed) {
  const AtomicFile::ReadResult file = AtomicFile(path, Durability::None, nullptr).read();
  if (file.status == AtomicFile::ReadResult::Status::Missing) return Json::object();
  // Not only a file that is not ours: one that cannot be opened or read (its permissions,
  // an I/O error) prints the reason too, never as the empty file nothing was read from.
  if (file.status != AtomicFile::ReadResult::Status::Ok) {
    Json out = Json::object();
    out["unreadable"] = file.error;
    return out;
  }
  std::string why;
  const auto values = store_from_json(file.contents, format, allowed, &why);
  Json out = Json::object();
  if (!values) {
    out["unreadable"] = why;
    return out;
  }
  for (const auto& [key, value] : *values) {
    Json entry = Json::object();
    entry["type"] = std::string(value_type_name(value_type_of(value)));
    entry["value"] = store_value_json(value);
    out[key] = std::move(entry);
  }
  return out;
}

// The device as the phone holds it: it outlives the app's restarts. Every value is set
// (a headless run finds nothing on the machine): English, 2026-01-01, the local network
// and north where the command line gives none.
struct DeviceState {
  DeviceValues values;
  std::optional<std::string> pending_language;  // until the next scene load
};

class Runner final : public ScriptContext {
 public:
  Runner(const HeadlessRun& run, std::ostream& out, std::ostream& err)
      : run_(run), out_(out), err_(err), dt_(1.0 / run.options.fps) {
    DeviceValues& v = device_.values;
    v = DeviceValues::from(run.options);
    v.language = v.language.value_or("en");
    v.network = v.network.value_or(Reachability::Local);
    v.date = v.date.value_or(Date{2026, 1, 1});
    v.heading = v.heading.value_or(0.0f);
  }
  ~Runner() override { stop_app(); }

  int play(ScriptSource& script) {
    // Every line is flushed as it is printed (here, in on_event and after a repeated
    // block): a driver of `--script -` waits for each reply before it writes the next
    // line, and a run ended by a signal has printed all it played.
    for (const auto& line : run_.info) out_ << event_line(0, Event{EventKind::Info, line});
    out_.flush();
    const std::string first = run_.options.scene.value_or(scenes::kIntroScene);
    if (std::string why; !start_app(first, seeded(0), why)) {
      err_ << printable(why) << '\n';
      return 2;
    }
    int number = 0;
    std::string unreadable;  // why the script could not be read further
    auto next = [&](ScriptLine& line) {
      auto text = script.next_line(unreadable);
      if (!text) return false;
      line.text = std::move(*text);
      line.number = ++number;
      if (number == 1 && line.text.starts_with("\xEF\xBB\xBF")) line.text.erase(0, 3);  // a UTF-8 byte-order mark
      return true;
    };
    // Lines run as they are read; a repeated block is read whole, up to its end, first.
    ScriptLine line;
    while (next(line)) {
      const script::LineResult parsed = parse(line.text);
      std::optional<Failure> failure;
      if (const auto* repeat = repeat_of(parsed)) {
        std::vector<ScriptLine> body;
        int depth = 1;
        for (ScriptLine inner; depth > 0 && next(inner);) {
          const script::LineResult p = parse(inner.text);
          depth += repeat_of(p) ? 1 : is_end(p) ? -1 : 0;
          if (depth > 0) body.push_back(std::move(inner));
        }
        if (depth > 0 && !unreadable.empty())
          failure = Failure{number + 1, CR::bad_line(unreadable), {}};
        else if (depth > 0)
          failure = Failure{line.number, CR::bad_line("repeat: no end for it"), {}};
        else if (!(failure = charge(line.number, 1 + repeat->count * asked_by(body, 0, body.size()))))
          failure = run_repeat(repeat->count, body);
      } else {
        // A wait too long on its own says so itself.
        const auto* wait = parsed.command ? std::get_if<script::Wait>(&*parsed.command) : nullptr;
        const double asked = asked_by(parsed);
        if (!(wait && asked > kMaxFrames)) failure = charge(line.number, asked);
        if (!failure) failure = run_line(line.number, parsed);
      }
      if (failure) {
        out_.flush();
        err_ << "script line " << failure->line << failure->round << ": " << printable(failure->result.message) << '\n';
        return static_cast<int>(failure->result.status);
      }
    }
    out_.flush();
    if (!unreadable.empty()) {
      err_ << "script line " << number + 1 << ": " << printable(unreadable) << '\n';
      return 2;
    }
    return 0;
  }

  // ---- ScriptContext
  Engine& engine() override { return *engine_; }
  int fps() const override { return run_.options.fps; }
  void set_pointer(const PointerState& pointer) override { pointer_ = pointer; }
  void run_frames(int count) override {
    for (int i = 0; i < count; ++i) frame();
  }
  ObjectRef select(std::string_view text, std::string& why) override {
    const auto selector = script::parse_selector(text, why);
    if (!selector) return {};
    ObjectRef o = select_object(engine_->scene(), *selector);
    if (!o) why = no_match(*selector);
    return o;
  }

 private:
  // ---- The script's lines and repeated blocks
  struct ScriptLine {
    int number = 0;
    std::string text;
  };
  struct Failure {
    int line;
    CommandResult result;
    std::string round;  // " (round R of N)" inside a repeated block
  };

  script::LineResult parse(std::string_view text) const {
    return script::parse_line(text, [this](std::string_view word) { return run_.commands.find(word) != nullptr; });
  }
  static const script::Repeat* repeat_of(const script::LineResult& r) {
    return r.command ? std::get_if<script::Repeat>(&*r.command) : nullptr;
  }
  static bool is_end(const script::LineResult& r) {
    return r.command && std::holds_alternative<script::End>(*r.command);
  }

  // ---- The limit on what a whole script asks for
  // The frames a line plays; a line that plays none counts as one, so that rounds of such
  // lines nested without end are held to the limit too.
  double asked_by(const script::LineResult& parsed) const {
    double frames = 0;
    if (parsed.command) {
      const int fps = run_.options.fps;
      if (const auto* w = std::get_if<script::Wait>(&*parsed.command)) frames = std::ceil(w->seconds * fps - 1e-6);
      if (const auto* f = std::get_if<script::Frames>(&*parsed.command)) frames = f->count;
      if (std::holds_alternative<script::Drag>(*parsed.command)) frames = 6;
      if (std::holds_alternative<script::Tap>(*parsed.command)) frames = 2;
      if (const auto* e = std::get_if<script::Extra>(&*parsed.command))
        frames = run_.commands.frames_asked(e->name, e->args, fps);
    }
    return std::min(std::max(1.0, frames), kAskedCeiling);
  }
  // The same for lines [from, to) of a block, nested blocks multiplied out.
  double asked_by(const std::vector<ScriptLine>& lines, std::size_t from, std::size_t to) const {
    double asked = 0;
    for (std::size_t i = from; i < to; ++i) {
      const script::LineResult parsed = parse(lines[i].text);
      const script::Repeat* repeat = repeat_of(parsed);
      if (!repeat) {
        asked += asked_by(parsed);
      } else {
        const std::size_t end = end_of_block(lines, i, to);
        asked += 1 + repeat->count * asked_by(lines, i + 1, end);
        i = end;
      }
      asked = std::min(asked, kAskedCeiling);
    }
    return asked;
  }
  // Adds what a line asks for to the script's total; a failure, before the line runs,
  // when the total passes what a run can play.
  std::optional<Failure> charge(int number, double asked) {
    asked_ = std::min(asked_ + asked, kAskedCeiling);
    if (asked_ <= kMaxFrames) return std::nullopt;
    char total[32];
    std::snprintf(total, sizeof total, asked_ >= kAskedCeiling ? "more than %.0f" : "%.0f", asked_);
    return Failure{number,
                   CR::bad_line(std::string("the script asks for ") + total +
                                " frames in all (repeated blocks multiplied out, a line without frames counted as "
                                "one), more than a run can play (" +
                                std::to_string(script::kMaxFrames) + " at most)"),
                   {}};
  }
  // The index of the `end` that closes the block opened at lines[open], or `to`.
  std::size_t end_of_block(const std::vector<ScriptLine>& lines, std::size_t open, std::size_t to) const {
    std::size_t end = open + 1;
    for (int depth = 1; end < to; ++end) {
      const script::LineResult p = parse(lines[end].text);
      depth += repeat_of(p) ? 1 : is_end(p) ? -1 : 0;
      if (depth == 0) break;
    }
    return end;
  }

  std::optional<Failure> run_line(int number, const script::LineResult& parsed) {
    CommandResult result;
    if (parsed.error)
      result = CR::bad_line(*parsed.error);
    else if (parsed.command)
      result = std::visit([this](const auto& c) { return this->run(c); }, *parsed.command);
    if (result.status == CommandResult::Status::Ok) return std::nullopt;
    return Failure{number, std::move(result), {}};
  }

  // Runs the lines of a repeated block once, nested blocks included.
  std::optional<Failure> run_lines(const std::vector<ScriptLine>& lines, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const script::LineResult parsed = parse(lines[i].text);
      const script::Repeat* repeat = repeat_of(parsed);
      if (!repeat) {
        if (auto failure = run_line(lines[i].number, parsed)) return failure;
        continue;
      }
      const std::size_t end = end_of_block(lines, i, to);
      std::vector<ScriptLine> body(lines.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                   lines.begin() + static_cast<std::ptrdiff_t>(end));
      if (auto failure = run_repeat(repeat->count, body)) return failure;
      i = end;
    }
    return std::nullopt;
  }

  // Plays the block `count` times. Inside the outermost block the game's event lines are
  // counted, not printed (`dump` and `store` still print), and one `info: repeat` line
  // sums them up by kind at its end, so that a long run reads as its checkpoints.
  std::optional<Failure> run_repeat(int count, const std::vector<ScriptLine>& body) {
    const bool outermost = repeat_depth_++ == 0;
    if (outermost) hidden_ = {};
    std::optional<Failure> failure;
    for (int round = 1; round <= count && !failure; ++round) {
      failure = run_lines(body, 0, body.size());
      if (failure && failure->round.empty())
        failure->round = " (round " + std::to_string(round) + " of " + std::to_string(count) + ")";
    }
    --repeat_depth_;
    if (outermost) {
      std::string counts;
      for (std::size_t k = 0; k < hidden_.size(); ++k)
        if (hidden_[k] > 0)
          counts += (counts.empty() ? "" : ", ") + std::string(event_kind_name(static_cast<EventKind>(k))) + " " +
                    std::to_string(hidden_[k]);
      out_ << time_text(now_) << " info: repeat " << count << ": " << (counts.empty() ? "no events" : counts) << '\n';
      out_.flush();
    }
    return failure;
  }

  std::uint64_t seeded(int restarts) const {
    return run_.options.seed.value_or(1) + static_cast<std::uint64_t>(restarts);
  }

  bool start_app(const std::string& scene, std::uint64_t seed, std::string& why) {
    now_ = 0;  // before the stores load: they may already log (a damaged file kept aside)
    ServicesConfig config{run_.assets_dir, run_.data_dir, seed, run_.options.settings, run_.durability, std::nullopt};
    try {
      app_ = std::make_unique<AppServices>(config, [this](const Event& e) { on_event(e); });
    } catch (const SettingsError& e) {
      why = std::string("settings: ") + e.what();
      return false;
    }
    answers_.apply(app_->ads(), app_->consent());
    device_.values.apply(app_->device());

    SceneRegistry game = scenes::all_scenes();
    if (run_.add_scenes) run_.add_scenes(game);
    if (!game.find(scene)) {
      std::string names;
      for (const auto& n : game.names()) names += (names.empty() ? "" : ", ") + n;
      why = "unknown scene " + in_quotes(scene) + " (scenes: " + names + ")";
      return false;
    }
    // A language set by the script reaches the device when the next scene is built.
    SceneRegistry registry;
    for (const auto& name : game.names())
      registry.add(name, [this, build = *game.find(name)](Services& s) {
        if (device_.pending_language) {
          device_.values.language = *std::exchange(device_.pending_language, std::nullopt);
          app_->device().set_language(*device_.values.language);
        }
        return build(s);
      });
    engine_ = std::make_unique<Engine>(app_->services(), std::move(registry));
    engine_->start(scene);
    return true;
  }

  void stop_app() {
    engine_.reset();
    app_.reset();
  }

  void on_event(const Event& e) {
    if (e.kind == EventKind::Log) logs_since_expect_.insert(e.text);
    if (repeat_depth_ > 0 && e.kind != EventKind::Dump && e.kind != EventKind::Store) {
      ++hidden_[static_cast<std::size_t>(e.kind)];
      return;
    }
    out_ << event_line(now_, e);
    out_.flush();
  }

  void frame() {
    now_ = engine_->scene().time();
    engine_->run_frame(dt_, pointer_, screen_);
    pointer_.went_down = pointer_.went_up = false;
    now_ = engine_->scene().time();
  }

  std::string no_match(const script::Selector& s) const {
    return "selector " + in_quotes(s.text) + " matches no active object in " + engine_->scene().name();
  }
  std::optional<Vec2> screen_of(const script::Selector& s, CommandResult& result) {
    ObjectRef o = select_object(engine_->scene(), s);
    if (!o) {
      result = CR::bad_line(no_match(s));
      return std::nullopt;
    }
    return screen_position(engine_->scene(), *o);
  }

  // ---- The commands
  CR run(const script::Wait& c) {
    const double frames = std::ceil(c.seconds * run_.options.fps - 1e-6);
    if (!(frames <= kMaxFrames)) {
      // The longest wait that fits, cut (not rounded) to milliseconds so that it runs.
      const double longest = std::floor(kMaxFrames / run_.options.fps * 1000) / 1000;
      const std::string frames_at = std::to_string(static_cast<long long>(kMaxFrames)) + " frames at " +
                                    std::to_string(run_.options.fps) + " fps";
      return CR::bad_line("wait: " + exact_number(c.seconds) + " seconds is more than a run can play (" +
                          time_text(longest) + " at most: " + frames_at + ")");
    }
    run_frames(static_cast<int>(std::max(0.0, frames)));
    return CR::ok();
  }
  CR run(const script::Frames& c) {
    run_frames(c.count);
    return CR::ok();
  }
  CR run(const script::Press& c) {
    pointer_ = {c.at, true, true, false};
    return CR::ok();
  }
  CR run(const script::Move& c) {
    pointer_.position = c.at;
    return CR::ok();
  }
  CR run(const script::Release&) {
    pointer_.held = false;
    pointer_.went_up = true;
    return CR::ok();
  }
  CR run(const script::Drag& c) {
    CR result;
    const auto from = screen_of(c.from, result);
    if (!from) return result;
    const auto to = screen_of(c.to, result);
    if (!to) return result;
    pointer_ = {*from, true, true, false};
    frame();
    constexpr int kMoves = 4;
    for (int k = 1; k <= kMoves; ++k) {
      pointer_.position = *from + (*to - *from) * (static_cast<float>(k) / kMoves);
      pointer_.held = true;
      frame();
    }
    pointer_ = {*to, false, false, true};
    frame();
    return CR::ok();
  }
  CR run(const script::Tap& c) {
    CR result;
    const auto at = screen_of(c.target, result);
    if (!at) return result;
    pointer_ = {*at, true, true, false};
    frame();
    pointer_ = {*at, false, false, true};
    frame();
    return CR::ok();
  }
  CR run(const script::Call& c) {
    ObjectRef o = select_object(engine_->scene(), c.target);
    if (!o) return CR::bad_line(no_match(c.target));
    std::string known;
    for (Component* component : selected_components(*o, c.target)) {
      if (auto invoke = find_method(*component, c.method)) {
        // As for a tap: a control made since the last frame has its first-frame step
        // (where it finds its partners) before any of its operations runs.
        engine_->scene().start_now(*o);
        if (!o) return CR::ok();  // that step removed it
        invoke();
        return CR::ok();
      }
      for (const auto& name : method_names(*component)) known += (known.empty() ? "" : ", ") + name;
    }
    return CR::bad_line("no operation " + in_quotes(c.method) + " on " + in_quotes(o->name()) +
                        (known.empty() ? " (it has none)" : " (it has: " + known + ")"));
  }
  CR run(const script::SetNetwork& c) {
    device_.values.network = c.value;
    app_->device().set_reachability(c.value);
    return CR::ok();
  }
  CR run(const script::SetFocus& c) {
    app_->device().set_focus(c.on);
    return CR::ok();
  }
  CR run(const script::SetHeading& c) {
    device_.values.heading = c.degrees;
    app_->device().set_heading(c.degrees);
    return CR::ok();
  }
  CR run(const script::SetDate& c) {
    device_.values.date = c.date;
    app_->device().set_date(c.date);
    return CR::ok();
  }
  CR run(const script::SetLanguage& c) {
    device_.pending_language = c.language;
    return CR::ok();
  }
  CR run(const script::AdsAnswer& c) {
    switch (c.kind) {
      case script::AdsAnswer::Kind::OpenFails: answers_.open_fails = true; break;
      case script::AdsAnswer::Kind::Fill: answers_.fill = true; break;
      case script::AdsAnswer::Kind::NoFill: answers_.fill = false; break;
    }
    answers_.apply(app_->ads(), app_->consent());
    return CR::ok();
  }
  CR run(const script::ConsentAnswer& c) {
    answers_.region = c.region;
    answers_.status = std::optional<ConsentStatus>(c.status);
    answers_.apply(app_->ads(), app_->consent());
    return CR::ok();
  }
  CR run(const script::ConsentFailure& c) {
    (c.kind == script::ConsentFailure::Kind::Update ? answers_.update_error : answers_.form_error) = true;
    answers_.apply(app_->ads(), app_->consent());
    return CR::ok();
  }
  CR run(const script::Restart&) {
    stop_app();
    ++restarts_;
    pointer_ = {};
    std::string why;
    if (!start_app(run_.restart_scene.value_or(scenes::kIntroScene), seeded(restarts_), why)) return CR::bad_line(why);
    return CR::ok();
  }
  CR run(const script::Dump& c) {
    const Scene& scene = engine_->scene();
    if (!c.target) {
      app_->events().emit(EventKind::Dump, dump_scene(scene));
      return CR::ok();
    }
    ObjectRef o = select_object(scene, *c.target);
    if (!o) return CR::bad_line(no_match(*c.target));
    app_->events().emit(EventKind::Dump, dump_subtree(scene, *o));
    return CR::ok();
  }
  CR run(const script::Store&) {
    Json doc = Json::object();
    // The files the run's stores write (the file parts, see app_services.h).
    doc["save"] = store_file_json(run_.data_dir / JsonSaveFile::kFileName, JsonSaveFile::kFormat,
                                  {ValueType::Int, ValueType::Bool, ValueType::Date});
    doc["prefs"] = store_file_json(run_.data_dir / JsonPrefsStore::kFileName, JsonPrefsStore::kFormat,
                                   {ValueType::Int, ValueType::String});
    app_->events().emit(EventKind::Store, doc.dump(-1, ' ', false, Json::error_handler_t::replace));
    return CR::ok();
  }
  CR run(const script::Screenshot& c) {
    try {
      if (!shooter_) shooter_ = std::make_unique<sdl::OffscreenShooter>(run_.assets_dir);
      shooter_->shoot(build_draw_list(engine_->scene()), screen_, c.file);
    } catch (const std::exception& e) {
      // The drawing backend names the file when it cannot write it; when it cannot draw
      // at all (no renderer, no font) it does not.
      const std::string why = e.what();
      return CR::failed(why.starts_with("screenshot ") ? why
                                                       : "screenshot " + in_quotes(c.file) + " not written: " + why);
    }
    return CR::ok();
  }
  CR run(const script::ExpectLog& c) {
    const bool seen = logs_since_expect_.contains(c.text);
    logs_since_expect_.clear();
    if (seen) return CR::ok();
    return CR::failed("expect-log: no log line " + in_quotes(c.text) + " was printed since the previous expect-log");
  }
  CR run(const script::Repeat&) { return CR::bad_line("repeat: no end for it"); }  // blocks are read before
  CR run(const script::End&) { return CR::bad_line("end without a repeat before it"); }
  CR run(const script::Extra& c) {
    const ScriptCommand* command = run_.commands.find(c.name);
    return (*command)(*this, c.args);
  }

  const HeadlessRun& run_;
  std::ostream& out_;
  std::ostream& err_;
  const double dt_;
  DeviceState device_;
  NetworkAnswers answers_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<Engine> engine_;  // after app_: destroyed first
  std::unique_ptr<sdl::OffscreenShooter> shooter_;
  PointerState pointer_;
  ScreenSize screen_{1920, 1080};
  double now_ = 0;
  int restarts_ = 0;
  // Each distinct line once: a long script without expect-log must not hold every line.
  std::unordered_set<std::string> logs_since_expect_;
  int repeat_depth_ = 0;
  double asked_ = 0;  // frames the script has asked for so far (see charge)
  // Event lines of the outermost repeated block by kind, counted instead of printed.
  std::array<int, static_cast<std::size_t>(EventKind::Info) + 1> hidden_{};
};

// Lines of a stream; a line that did not fit is refused whole, like one on a descriptor.
class StreamSource final : public ScriptSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  std::optional<std::string> next_line(std::string& error) override {
    std::string line;
    if (std::getline(in_, line)) {
      if (line.size() <= kMaxScriptBytes) return line;
      error = "the line is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    } else if (in_.bad()) {
      error = "the script cannot be read further";
    }
    return std::nullopt;
  }

 private:
  std::istream& in_;
};

class FdSource final : public ScriptSource {
 public:
  FdSource(int fd, std::size_t max_line) : fd_(fd), max_line_(max_line) {}
  std::optional<std::string> next_line(std::string& error) override {
    std::string line;
    for (;;) {
      if (at_ == buffer_.size()) {
        if (ended_) return line.empty() && !had_bytes_ ? std::nullopt : std::optional(finish(line));
        if (!fill(error)) return std::nullopt;
        continue;
      }
      had_bytes_ = true;
      const auto end = std::find(buffer_.begin() + static_cast<std::ptrdiff_t>(at_), buffer_.end(), '\n');
      const std::size_t taken = static_cast<std::size_t>(end - buffer_.begin()) - at_;
      if (line.size() + taken > max_line_) {
        error = "the line is longer than " + std::to_string(max_line_) + " bytes";
        return std::nullopt;
      }
      line.append(buffer_, at_, taken);
      at_ += taken;
      if (end != buffer_.end()) {
        ++at_;  // the line break
        return finish(line);
      }
    }
  }

 private:
  std::string finish(std::string& line) {
    had_bytes_ = false;
    return std::move(line);
  }
  // Reads the next chunk; false with `error` when the descriptor cannot be read.
  bool fill(std::string& error) {
    buffer_.resize(kChunk);
    at_ = 0;
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
      if (n >= 0) {
        buffer_.resize(static_cast<std::size_t>(n));
        ended_ = n == 0;
        return true;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a non-blocking descriptor: wait for it
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, -1);
        continue;
      }
      buffer_.clear();
      error = "cannot read the script from standard input: " + std::string(std::strerror(errno));
      return false;
    }
  }

  static constexpr std::size_t kChunk = 1 << 16;
  int fd_;
  std::size_t max_line_;
  std::string buffer_;
  std::size_t at_ = 0;
  bool ended_ = false;
  bool had_bytes_ = false;  // bytes of a line not yet handed out
};

}  // namespace

std::unique_ptr<ScriptSource> script_from_fd(int fd, std::size_t max_line) {
  return std::make_unique<FdSource>(fd, max_line);
}

int run_headless(const HeadlessRun& run, ScriptSource& script, std::ostream& out, std::ostream& err) {
  Runner runner(run, out, err);
  return runner.play(script);
}

int run_headless(const HeadlessRun& run, std::istream& script, std::ostream& out, std::ostream& err) {
  StreamSource source(script);
  return run_headless(run, source, out, err);
}

}  // namespace tp::app
