// Everything of one run in a browser tab: the services (assembled as on the desktop, with
// the stores in localStorage and Web Audio), the browser backend and the engine on its
// first scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "platform/engine/engine.h"
#include "platform/web/browser.h"
#include "platform/web/browser_stores.h"
#include "platform/web/local_storage.h"

namespace tp::app {

class WebGame {
 public:
  // Reads the data files under `data_dir` (built into the program). Throws
  // SettingsError or std::runtime_error with the reason.
  WebGame(const std::filesystem::path& data_dir, std::uint64_t seed);
  // Starts the intro scene and the frame loop.
  void start();

  const Engine& engine() const { return *engine_; }
  const web::Browser& browser() const { return *browser_; }
  const BasicDevice& device() const { return app_->device(); }
  // The time each frame's engine step and drawing took since the last call, in ms.
  std::vector<double> take_frame_work();

 private:
  web::LocalStorage storage_;
  std::unique_ptr<AppServices> app_;
  // Made while the services are assembled (it reads the device and the settings), and
  // gone before them.
  std::unique_ptr<web::Browser> browser_;
  std::unique_ptr<Engine> engine_;
  std::vector<double> frame_work_ms_;
};

}  // namespace tp::app
