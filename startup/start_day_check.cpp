// The start-day check.
#include "startup/start_day_check.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/launch_keys.h"

namespace tp {
namespace {

// Read for a missing "todayNow"; never equal to a real date, so a start-day record
// without its day counts as a start on another day.
constexpr Date kNoDay{0, 0, 0};

}  // namespace

void StartDayCheck::on_create() { today = services().device.local_date(); }

void StartDayCheck::on_first_frame() {
  SaveFile& save = services().save;
  KidouCount = save.get_int(launch_keys::kStartCount, 0);
  if (ObjectRef panel = scene().find_with_tag("Heart_panel")) scene().remove(panel);
  if (KidouCount != 0) {
    KinouDate = save.get_date(launch_keys::kLastStartDay, kNoDay);
    const bool same_day = KinouDate == today;
    save.set_date(launch_keys::kLastStartDay, today);
    if (!same_day) return;
  } else {
    KidouCount = 1;
    save.set_int(launch_keys::kStartCount, 1);
    save.set_date(launch_keys::kLastStartDay, today);
  }
  scene().instantiate(Howtopopup, canvas_PopUp);
}

void StartDayCheck::inspect(Inspector& in) {
  in.field("KidouCount", KidouCount);
  in.field("today", today.to_string());
  in.field("KinouDate", KinouDate.to_string());
  in.field("canvas_PopUp", canvas_PopUp);
}

}  // namespace tp
