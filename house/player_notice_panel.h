// The panel of the player's notice (platform/system/notices.h): a small panel at the top
// of the screen, above every other layer, in the game's look and the device's language.
// It stays through scene changes until it is tapped; the next notice waiting shows then.
// The panel takes the taps that land on it and nothing else: play goes on around it. The
// engine pumps it as a frame service.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/frame_service.h"
#include "platform/engine/object_ref.h"
#include "platform/system/device.h"
#include "platform/system/notices.h"

namespace tp {

class PlayerNoticePanel final : public FrameService {
 public:
  PlayerNoticePanel(PlayerNotices& notices, const Device& device) : notices_(notices), device_(device) {}

  // Draws the current notice when it is not drawn yet; takes away one closed elsewhere.
  void pump(Overlay& overlay) override;
  void scene_unloaded() override {
    view_ = {};
    shown_.reset();
    overlay_ = nullptr;
  }

  // The words on the panel ("<BR>" between lines).
  static std::string panel_text(const Notice& notice, bool japanese);

 private:
  // The panel's tap: the notice is closed and its panel goes at once.
  void close();
  void hide();
  void draw(Overlay& overlay, const Notice& notice);

  PlayerNotices& notices_;
  const Device& device_;
  ObjectRef view_;
  std::optional<Notice> shown_;  // the notice the panel shows
  Overlay* overlay_ = nullptr;   // from the first pump of a scene to its end
};

}  // namespace tp
