// The network check: a watcher that puts up the network alert when the device has no
// network and takes it away by itself when a network is back, and the alert's texts.
//
// States: online (no alert, ikkai 0) and offline (one alert put up, ikkai 1). An alert
// removed by something else while offline is not put up again until the network has
// come back and gone again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_def.h"
#include "platform/engine/visuals.h"

namespace tp {

class NetworkWatch : public Component {
  TP_COMPONENT_NAMED(NetworkWatch, "NetCheckScript")
 public:
  Template netAlt;   // the alert; its root carries the tag "netAlt"
  ObjectRef canvas;  // where the alert is put
  int ikkai = 0;     // 1 once an alert has been put up in the current offline spell

  void on_frame() override { check_network(); }
  void check_network();
  void inspect(Inspector& in) override;
};

// On the alert: writes its four labels in the device language on its first frame.
class NetworkAlert : public Component {
  TP_COMPONENT_NAMED(NetworkAlert, "net_alt_Script")
 public:
  ComponentRef<Text> TitleText;
  ComponentRef<Text> Main_L_Text;
  ComponentRef<Text> Main_android_Text;
  ComponentRef<Text> Main_iOS_Text;

  void on_first_frame() override;
  void inspect(Inspector& in) override;
};

}  // namespace tp
