// The "_ScriptFolder" object that every scene with text or sound holds once: the
// language, the outbound links and the sound effects, with the sound player they share.
#pragma once

#include "platform/engine/object_def.h"

namespace tp::scenes {

// Reads ForceEnglish, the hosts and the store id from the settings as it is built.
ObjectDef script_folder();

}  // namespace tp::scenes
