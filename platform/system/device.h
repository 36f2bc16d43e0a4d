// Device and system services as the game sees them: the running platform, the device
// language, network reachability, opening an address, focus changes, the local date and
// the compass. BasicDevice holds the values; the headless runner and tests set them,
// the SDL backend fills them from the system.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/events.h"
#include "platform/system/date.h"

namespace tp {

enum class RuntimePlatform { Android, IPhone, Editor, Other };
enum class Reachability { None, Carrier, Local };

class Device {
 public:
  virtual ~Device() = default;
  virtual RuntimePlatform platform() const = 0;
  // An ISO 639-1 code: "ja", "en", "zh", ...
  virtual std::string language() const = 0;
  virtual Reachability reachability() const = 0;
  // Hands the address to the system (browser or store app).
  virtual void open_url(std::string_view url) = 0;
  virtual Date local_date() const = 0;
  // True compass heading in degrees clockwise from north.
  virtual float heading() const = 0;
  // The folder the progress is kept in where it outlives the game (the desktop's data
  // folder, which removing the game leaves), as the player would type it; empty where
  // the progress goes with the app (a phone, a browser's site data).
  virtual std::string progress_folder() const = 0;
  // Whether a keyboard is there to play with (a desktop, a browser with a fine pointer),
  // not a touch-only phone.
  virtual bool has_keyboard() const = 0;

  using FocusListener = std::function<void(bool has_focus)>;
  virtual int subscribe_focus(FocusListener listener) = 0;
  virtual void unsubscribe_focus(int token) = 0;
};

class BasicDevice : public Device {
 public:
  explicit BasicDevice(EventLog& events) : events_(events) {}

  RuntimePlatform platform() const override { return platform_; }
  std::string language() const override { return language_; }
  Reachability reachability() const override { return reachability_; }
  void open_url(std::string_view url) override;
  Date local_date() const override { return date_; }
  float heading() const override { return heading_; }
  std::string progress_folder() const override { return progress_folder_; }
  bool has_keyboard() const override { return keyboard_; }
  int subscribe_focus(FocusListener listener) override;
  void unsubscribe_focus(int token) override;

  void set_platform(RuntimePlatform p) { platform_ = p; }
  void set_language(std::string lang) { language_ = std::move(lang); }
  void set_reachability(Reachability r) { reachability_ = r; }
  void set_date(Date d) { date_ = d; }
  void set_heading(float h) { heading_ = h; }
  void set_progress_folder(std::string folder) { progress_folder_ = std::move(folder); }
  void set_keyboard(bool present) { keyboard_ = present; }
  // Tells every listener; nothing happens when focus does not change.
  void set_focus(bool has_focus);
  bool has_focus() const { return focus_; }
  // What really opens an address (SDL_OpenURL in the windowed game); none headless.
  void set_url_opener(std::function<void(std::string_view)> opener) { opener_ = std::move(opener); }

 private:
  EventLog& events_;
  RuntimePlatform platform_ = RuntimePlatform::Other;
  std::string language_ = "en";
  Reachability reachability_ = Reachability::Local;
  Date date_{2026, 1, 1};
  float heading_ = 0;
  std::string progress_folder_;
  bool keyboard_ = false;  // a phone's, as the runner plays
  bool focus_ = true;
  int next_token_ = 1;
  std::vector<std::pair<int, FocusListener>> listeners_;
  std::function<void(std::string_view)> opener_;
};

std::string_view platform_name(RuntimePlatform p);
std::string_view reachability_name(Reachability r);

}  // namespace tp
