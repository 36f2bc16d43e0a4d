// The how-to page template (tag "howto"), in the Japanese and English variants that the
// how-to button and the start-day check copy in. Its texts are written by `HowtoPage`.
#pragma once

#include "platform/engine/object_def.h"

namespace tp::scenes {

// `japanese` picks the variant ("howto_j" or "howto_e"). The two share their layout and
// pictures (which carry no words); the texts come from `HowtoPage`.
Template howto_page(bool japanese);

}  // namespace tp::scenes
