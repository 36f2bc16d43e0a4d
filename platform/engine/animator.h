// A small animation player: named states with lengths, and triggers that move between
// them. Enough for controls that play a "tap" animation and marks that remove
// themselves after one play.
#pragma once

#include <map>
#include <string>

#include "platform/engine/component.h"

namespace tp {

class Animator : public Component {
  TP_COMPONENT(Animator)
 public:
  struct State {
    float length = 0;  // seconds
  };
  std::string state = "Idle";
  std::map<std::string, State, std::less<>> states{{"Idle", {}}};
  std::map<std::string, std::string, std::less<>> triggers;  // trigger name -> state

  // Fires a trigger: moves to its state if it has one.
  void set_trigger(std::string_view name) {
    last_trigger = std::string(name);
    if (auto it = triggers.find(name); it != triggers.end()) state = it->second;
  }
  // The length of the current state on the first (only) layer.
  float current_state_length() const {
    auto it = states.find(state);
    return it == states.end() ? 0 : it->second.length;
  }
  std::string last_trigger;
  void inspect(Inspector& in) override {
    in.field("state", state);
    in.field("last_trigger", last_trigger);
  }
};

}  // namespace tp
