// What the engine offers the services that live beneath every scene and answer "in a
// later frame" (the ad and consent networks): one pump at the start of every frame, a
// notice when the scene's objects are gone, and an overlay to draw their own views over
// whatever scene is loaded. The engine names none of them; the front end hands it the
// list.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/object_def.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/visuals.h"

namespace tp {

class Scene;

// Views drawn over the scene now loaded. A view lives in that scene: it is gone after a
// scene change, and its owner draws it anew.
class Overlay {
 public:
  virtual ~Overlay() = default;
  // The screen in pixels, as this frame's input gave it.
  virtual ScreenSize screen() const = 0;
  // Builds `def` at the top level of the scene; returns its root.
  virtual ObjectRef show(const ObjectDef& def) = 0;
  // Removes a view shown before; nothing for none or one already gone.
  virtual void hide(ObjectRef view) = 0;
};

// The overlay of one scene (the engine's, and a test's own scene).
// A label of an overlay view: the services build their views from plain definitions
// and share this one line of text.
ObjectDef overlay_label(std::string name, Vec3 at, std::string words, float font_size, Vec2 size, Color color,
                        TextAlign align = TextAlign::Center);

class SceneOverlay final : public Overlay {
 public:
  explicit SceneOverlay(Scene& scene) : scene_(scene) {}
  ScreenSize screen() const override;
  ObjectRef show(const ObjectDef& def) override;
  void hide(ObjectRef view) override;

 private:
  Scene& scene_;
};

class FrameService {
 public:
  virtual ~FrameService() = default;
  // Called at the start of every frame, before the pointer is read and before the
  // components: delivers the answers that are due and keeps the views drawn. `overlay`
  // stays valid until scene_unloaded().
  virtual void pump(Overlay& overlay) = 0;
  // Called once every object of the scene is gone (a scene change, the app closing).
  virtual void scene_unloaded() = 0;
};

using FrameServices = std::vector<std::reference_wrapper<FrameService>>;

}  // namespace tp
