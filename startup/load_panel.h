// The loading panel each launch scene holds: the child "LoadPanel" of "Canvas". It is
// inactive until a scene change starts, so it is looked up with inactive children.
#pragma once

#include "platform/object_ref.h"

namespace tp {

class Scene;

ObjectRef find_load_panel(const Scene& scene);

}  // namespace tp
