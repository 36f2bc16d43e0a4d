// Component helpers that reach the object's scene.
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace tp {

ObjectRef Component::self() const { return object_->ref(); }
Scene& Component::scene() const { return object_->scene(); }
Services& Component::services() const { return object_->scene().services(); }
float Component::frame_time() const { return object_->scene().delta_time(); }

void Component::start_routine(Routine routine) {
  if (!object_->active_in_hierarchy()) return;  // an inactive object cannot run routines
  scene().routines().start(this, self(), std::move(routine));
}

}  // namespace tp
