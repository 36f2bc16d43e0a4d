// The layers that cover others without pausing the board: the puzzle's correct and
// level-up marks over an open settings menu. A mark's picture takes the presses that
// land on it, so no menu control beneath it is tapped unseen; once the mark is gone the
// control is reached again. (The network alert over the reset confirmation is shown by
// the startup_network_covers scenario, the level-cap notice over the rating dialog by
// ReviewSchedule.MenuEntryOverTheLevelCapNoticeClosesItsOwnMenu.)
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/engine/view.h"
#include "puzzle/deal_rules.h"

namespace tp {
namespace {

TEST(CoveringLayers, AMarkOverTheOpenMenuKeepsTheControlsBeneathItFromTaps) {
  struct Case {
    const char* mark;
    int clear_count;  // before the solving drop
    double look_at;   // seconds after the drop
  } cases[] = {
      {"correct_mark", 3, 0.8},
      {"levelup_mark", 9, 2.4},  // the ninth clear raises the level; the mark grows from 1.5 s
  };
  for (const Case& c : cases) {
    test::MenuGame g("en");
    g.save.set_int("clear_count_save", c.clear_count);
    g.save.set_int("level_save", deal::level_for_clear_count(c.clear_count));
    g.start();
    g.wait(0.3);
    ASSERT_GT(g.solve(), 0);
    const double t0 = g.scene().time();
    g.tap("SET_btn");  // the menu opens during the clear, before the marks come
    while (g.scene().time() < t0 + c.look_at) g.frame();
    const ObjectRef mark = g.scene().find(c.mark);
    ASSERT_TRUE(mark) << c.mark;

    // The menu's controls whose middle lies under the mark's picture.
    const Image& picture = *mark->get<Image>();
    const Vec2 centre = screen_position(g.scene(), *mark);
    const float k = canvas_factor(*canvas_of(*mark), g.scene().screen());
    const Vec2 half{std::abs(picture.size.x * mark->world_scale().x * k) / 2,
                    std::abs(picture.size.y * mark->world_scale().y * k) / 2};
    std::vector<ObjectRef> hidden;
    const ObjectRef menu = g.scene().find("SET_menu_panel");
    ASSERT_TRUE(menu);
    g.scene().for_each_object([&](GameObject& o) {
      if (!o.get<Button>() || !o.active_in_hierarchy() || o.name() == "Backdrop") return;
      bool in_menu = false;
      for (GameObject* at = o.parent().get(); at; at = at->parent().get()) in_menu |= at == menu.get();
      if (!in_menu) return;
      const Vec2 at = screen_position(g.scene(), o);
      if (std::abs(at.x - centre.x) < half.x && std::abs(at.y - centre.y) < half.y) hidden.push_back(o.ref());
    });
    ASSERT_FALSE(hidden.empty()) << c.mark << ": no menu control lies under it";
    for (const ObjectRef& control : hidden) {
      const Vec2 at = screen_position(g.scene(), *control);
      EXPECT_NE(control_at(g.scene(), at), control) << c.mark << " over " << control->name();
    }
    g.mark();
    g.tap(hidden.front());
    EXPECT_EQ(g.since_mark({EventKind::Url, EventKind::Sound}), std::vector<std::string>{}) << c.mark;

    while (g.scene().find(c.mark)) g.frame();
    for (const ObjectRef& control : hidden)
      EXPECT_EQ(control_at(g.scene(), screen_position(g.scene(), *control)), control) << c.mark << ", gone";
  }
}

}  // namespace
}  // namespace tp
