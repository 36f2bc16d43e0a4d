// The start-day check on "heart_controller": marks the first launch and the day of the
// last start in the save file, and opens the how-to page at the very first launch and
// at every start that falls on the same calendar day as the start before it. The first
// start of any other day (later, earlier or far off, as a changed clock may give) opens
// none.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"
#include "platform/system/date.h"

namespace tp {

class StartDayCheck : public Component {
  TP_COMPONENT_NAMED(StartDayCheck, "heart_controller_Script")
 public:
  int KidouCount = 0;   // "kidouCount": 0 means never started
  Date today;           // the device's local date when the scene was created
  Date KinouDate;       // "todayNow": the day of the previous start
  Template Howtopopup;  // the how-to page
  ObjectRef canvas_PopUp;

  void on_create() override;
  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
