// The network watcher and the alert's texts.
#include "startup/network_check.h"

#include "platform/engine/scene.h"
#include "platform/services/services.h"
#include "startup/popup.h"

namespace tp {
namespace {

// Puts an alert up while the device has no network and takes it down when the network returns.
// NetworkWatch makes the alert from its template and later finds it again by this tag, which must
// match the one net_alert() sets. The alert then writes its own labels on its first frame, in the
// scene's language.
constexpr const char* kAlertTag = "netAlt";

}  // namespace

void NetworkWatch::check_network() {
  if (services().device.reachability() != Reachability::None) {
    if (ObjectRef alert = scene().find_with_tag(kAlertTag)) scene().remove(alert);
    // Clearing the mark arms the next alert: checks that find offline, offline, online, offline
    // create one, do nothing, remove it and create another.
    ikkai = 0;
  } else if (ikkai == 0) {
    scene().instantiate(netAlt, canvas);
    ikkai = 1;
  }
}

void NetworkWatch::inspect(Inspector& in) {
  in.field("canvas", canvas);
  in.field("ikkai", ikkai);
}

void NetworkAlert::on_first_frame() {
  const bool ja = popup::is_japanese(scene());
  // A label that was not set is skipped.
  auto put = [](const ComponentRef<Text>& label, const char* text) {
    if (label) label->text = text;
  };
  put(TitleText, ja ? "ネットワークエラー" : "Network Error");
  put(Main_L_Text, ja ? "ネットワークにつながっていないようです。<BR>通信環境の良いところで再度おためし下さい。"
                      : "Please try again in a place with a good communication environment.");
  // Both ad notices are filled on every platform; net_alert() decides which one is active.
  put(Main_android_Text,
      ja ? "広告費用により運営されている為通信により広告を表示する<br>必要があります。ご了承の上、ご利用下さい。"
         : "Since it is operated by advertising expenses, it is necessary to display advertisements "
           "through communication. <br>Please understand this before using.");
  // The iOS label's Japanese text ends with one space more.
  put(Main_iOS_Text,
      ja ? "広告費用により運営されている為通信により広告を表示する<br>必要があります。ご了承の上、ご利用下さい。 "
         : "Since it is operated by advertising expenses, it is necessary to display advertisements "
           "through communication. <br>Please understand this before using.");
}

void NetworkAlert::inspect(Inspector& in) {
  in.field("TitleText", TitleText);
  in.field("Main_L_Text", Main_L_Text);
  in.field("Main_android_Text", Main_android_Text);
  in.field("Main_iOS_Text", Main_iOS_Text);
}

}  // namespace tp
