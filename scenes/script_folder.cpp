// Builds "_ScriptFolder".
#include "scenes/script_folder.h"

#include "platform/engine/audio.h"
#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/page_links.h"
#include "startup/scene_language.h"
#include "startup/sound_effects.h"

namespace tp::scenes {

// Assembles one shared object from a sound player, the scene's language, its outbound links and
// the sound effects' clip ids. The settings are read inside the setup step, not when the
// definition is made, because the services are reached through the object's own scene.
// LocalizedText finds the language by this object's name.
ObjectDef script_folder() {
  return ObjectDef("_ScriptFolder")
      .add<AudioSource>()
      .with([](GameObject& o) {
        const Settings& s = o.scene().services().settings;
        o.add<SceneLanguage>().ForceEnglish = s.get_bool("ForceEnglish", false);
        o.add<PageLinks>(LinkHosts{s.get_string("maker_site_host", ""), s.get_string("maker_form_host", ""),
                                   s.get_string("store_package_id", "")});
      })
      .add<SoundEffects>([](SoundEffects& a) {
        a.po = "po";
        a.pop = "pop";
        a.pui = "pui";
        a.pachin = "pachin";
        a.pingpong = "pingpong";
        a.pinporon = "pinporon";
        a.kirakirarin = "kirakirarin";
        a.fuii = "fuii";
        a.soukouon = "soukouon";
        a.gachan = "gachan";
      });
}

}  // namespace tp::scenes
