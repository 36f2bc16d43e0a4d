// The correct mark, the level-up mark and the level-cap notice on their own: pictures
// by language, their tweens' end values, and the moment they remove themselves.
#include <gtest/gtest.h>

#include "decor/correct_mark.h"
#include "decor/level_up_mark.h"
#include "menus/level_cap_notice.h"
#include "scenes/script_folder.h"
#include "test_world.h"

namespace tp {
namespace {

// A bare scene with the script folder and a canvas to hang the marks on. The language is set
// before any object is made, because a mark has chosen its picture by the time instantiate
// returns.
struct MarkWorld : test::TestWorld {
  explicit MarkWorld(const char* language = "en") {
    device.set_language(language);
    scene.instantiate(scenes::script_folder());
    canvas = scene.instantiate(ObjectDef("Canvas_PopUp").add<Canvas>());
  }
  ObjectRef canvas;
};

// "zh" stands for the languages without a picture of their own: only "ja" gets the Japanese one,
// the others the English.
TEST(Marks, LevelUpMarkTakesTheLanguagePictureGrowsFadesAndGoes) {
  for (const char* language : {"ja", "en", "zh"}) {
    MarkWorld w(language);
    ObjectRef mark = w.scene.instantiate(ObjectDef("levelup_mark").add<Image>().add<LevelUpMark>([](LevelUpMark& l) {
      l.Sprite_Change_j = "ui/levelup_j";
      l.Sprite_Change_e = "ui/levelup_e";
    }),
                                         w.canvas);
    EXPECT_EQ(mark->get<Image>()->picture, std::string(language) == "ja" ? "ui/levelup_j" : "ui/levelup_e");
    EXPECT_FALSE(mark->get<CanvasGroup>()) << "the template has none";
    w.frame();  // first frame at t0
    // The clock has already moved on by one step, so the frame that just ran was at time() minus
    // kStep. The loops below stop when the next frame is due at the wanted time; the 1e-9 absorbs
    // rounding in the summed steps.
    const double t0 = w.scene.time() - test::TestWorld::kStep;
    ASSERT_TRUE(mark->get<CanvasGroup>());
    while (w.scene.time() < t0 + 1.2 - 1e-9) w.frame();
    w.frame();  // the frame at t0 + 1.2
    EXPECT_EQ(mark->local_scale(), (Vec3{5.8f, 5.8f, 0}));
    EXPECT_EQ(mark->get<CanvasGroup>()->alpha, 0);
    while (w.scene.time() < t0 + 1.3 - 1e-9) w.frame();
    // The frame at t0 + 1.3 has not run yet; the next call runs it, and the reference turns false
    // with the object's removal.
    EXPECT_TRUE(mark) << "still there just before 1.3 s";
    w.frame();
    EXPECT_FALSE(mark);
  }
}

// The template starts at 0.2 with z 1 and ends at 0.8 with z 0, so the tween sets all three axes.
TEST(Marks, CorrectMarkSpringsToItsSizeAndGoes) {
  MarkWorld w;
  ObjectRef mark =
      w.scene.instantiate(ObjectDef("correct_mark").scaled({0.2f, 0.2f, 1}).add<Image>().add<CorrectMark>(), w.canvas);
  w.frame();
  const double t0 = w.scene.time() - test::TestWorld::kStep;
  while (w.scene.time() < t0 + 1.2 - 1e-9) w.frame();
  w.frame();
  EXPECT_EQ(mark->local_scale(), (Vec3{0.8f, 0.8f, 0}));
  while (w.scene.time() < t0 + 1.3 - 1e-9) w.frame();
  EXPECT_TRUE(mark);
  w.frame();
  EXPECT_FALSE(mark);
}

TEST(Marks, LevelCapNoticePopsInToFullSizeAndClosesByItsTag) {
  MarkWorld w;
  ObjectRef notice = w.scene.instantiate(
      ObjectDef("Kanstopopup").tagged("Set_menu").scaled({0.6f, 0.6f, 1}).add<LevelCapNotice>(), w.canvas);
  // The two waits bracket the end of the pop-in: not yet full size after 0.69 s, exactly full size
  // by 0.72 s.
  w.wait(0.69);
  EXPECT_NE(notice->local_scale(), (Vec3{1, 1, 1}));
  w.wait(0.03);
  EXPECT_EQ(notice->local_scale(), (Vec3{1, 1, 1}));
  // A second object under another tag must outlive the close, which shows that the notice removes
  // by "Set_menu" and not by "popup".
  ObjectRef menu = w.scene.instantiate(ObjectDef("other").tagged("popup"));
  notice->get<LevelCapNotice>()->on_close_tap();
  // Checked with no frame in between: the reference is already false when the tap handler returns.
  EXPECT_FALSE(notice);
  EXPECT_TRUE(menu);
  notice = {};
  w.frame();
}

}  // namespace
}  // namespace tp
