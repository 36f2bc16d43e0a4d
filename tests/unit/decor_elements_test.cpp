// The small self-running elements: pictures in the scene's language, the object that
// goes once its animation has played, and the heading display's sixteen sectors.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "decor/heading_display.h"
#include "decor/language_pictures.h"
#include "decor/remove_after_animation.h"
#include "platform/engine/animator.h"
#include "platform/engine/visuals.h"
#include "scenes/script_folder.h"
#include "test_world.h"

namespace tp {
namespace {

// "ko" stands for a language with no picture of its own: a device set to neither Japanese nor
// English still takes the _e picture.
TEST(LanguagePictures, ImageAndSpriteTakeTheirLanguagesPictureOnTheFirstFrame) {
  for (const char* language : {"ja", "en", "ko"}) {
    SCOPED_TRACE(language);
    test::TestWorld w;
    w.device.set_language(language);
    w.scene.instantiate(scenes::script_folder());
    ObjectRef canvas = w.scene.instantiate(ObjectDef("Canvas").add<Canvas>());
    // The generic parameter lets one setup step fill both LanguageImage and LanguageSprite, which
    // share these two field names.
    auto pair = [](auto& c) {
      c.Sprite_Change_j = "pic_j";
      c.Sprite_Change_e = "pic_e";
    };
    ObjectRef image = w.scene.instantiate(
        ObjectDef("image").add<Image>([](Image& i) { i.picture = "before"; }).add<LanguageImage>(pair), canvas);
    ObjectRef sprite = w.scene.instantiate(ObjectDef("sprite")
                                               .add<SpriteRenderer>([](SpriteRenderer& s) { s.picture = "before"; })
                                               .add<LanguageSprite>(pair));
    // Still the old picture here, so the swap belongs to the first frame and not to instantiation.
    EXPECT_EQ(image->get<Image>()->picture, "before");
    w.frame();
    const std::string expected = std::string(language) == "ja" ? "pic_j" : "pic_e";
    EXPECT_EQ(image->get<Image>()->picture, expected);
    EXPECT_EQ(sprite->get<SpriteRenderer>()->picture, expected);
  }
}

// The device is Japanese on purpose: by the test above that alone would give pic_j, so pic_e can
// come only from the setting.
TEST(LanguagePictures, ForcedEnglishWins) {
  test::TestWorld w;
  w.device.set_language("ja");
  w.settings.set("ForceEnglish", true);
  w.scene.instantiate(scenes::script_folder());
  ObjectRef sprite =
      w.scene.instantiate(ObjectDef("sprite").add<SpriteRenderer>().add<LanguageSprite>([](LanguageSprite& c) {
        c.Sprite_Change_j = "pic_j";
        c.Sprite_Change_e = "pic_e";
      }));
  w.frame();
  EXPECT_EQ(sprite->get<SpriteRenderer>()->picture, "pic_e");
}

// Lives for the length of the state its animation player was in on the first frame.
TEST(Jimetsu, GoesOnceTheAnimationItStartedWithHasPlayed) {
  struct Case {
    const char* what;
    bool animator;
    bool lengthen_later;
    double expected_life;  // seconds from the first frame
  };
  for (const Case c :
       {Case{"plays 0.5 s", true, false, 0.5}, Case{"a longer state later changes nothing", true, true, 0.5},
        Case{"no animation player: gone at once", false, false, 0}}) {
    SCOPED_TRACE(c.what);
    test::TestWorld w;
    ObjectDef def("glint");
    if (c.animator)
      def.add<Animator>([](Animator& a) {
        // Each state is given with its length in seconds. Long lasts ten times Play, so a length
        // read again after the trigger would keep the object far past the 0.52 s check.
        a.states = {{"Play", {0.5f}}, {"Long", {5.0f}}};
        a.triggers = {{"long", "Long"}};
        a.state = "Play";
      });
    ObjectRef o = w.scene.instantiate(def.add<RemoveAfterAnimation>());
    w.frame();
    // Without an animator the object is gone by the end of its first frame. The loop moves on here
    // because the handle is empty and the lines below dereference it.
    if (c.expected_life == 0) {
      EXPECT_FALSE(o);
      continue;
    }
    EXPECT_EQ(o->get<RemoveAfterAnimation>()->mLength, 0.5f);
    // The trigger is set after mLength was taken, so the change of state must not move the
    // removal.
    if (c.lengthen_later) o->get<Animator>()->set_trigger("long");
    // The clock has already moved on to the next frame, so one step back gives the time of the
    // first frame. The checks then fall at 0.48 s and 0.52 s, each more than one 1/60 s frame from
    // the due time.
    const double t0 = w.scene.time() - test::TestWorld::kStep;
    w.run_until(t0 + c.expected_life - 0.02);
    EXPECT_TRUE(o) << "still there just before its length";
    w.run_until(t0 + c.expected_life + 0.02);
    EXPECT_FALSE(o) << "gone just after";
  }
}

// Sectors are 22.5 degrees wide and begin at 11.25: 90 gives (90 - 11.25) / 22.5 = 3.5, so mark 3.
// Mark 15 wraps through north, from 348.75 up to 360 and from 0 up to 11.25. The bounds tested are
// exact in float, so each falls in the upper sector without rounding.
TEST(HeadingDisplay, SectorsTakeTheirLowerBound) {
  struct Case {
    float heading;
    // Empty means the heading has no sector. 360 and 725 are not wrapped round to a valid heading.
    std::optional<int> mark;
  };
  // Comparisons with NaN are false, so a range check that looks only for values below 0 or from
  // 360 up would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case c :
       {Case{0, 15}, Case{11.2f, 15}, Case{11.25f, 0}, Case{33.7f, 0}, Case{33.75f, 1}, Case{90, 3}, Case{180, 7},
        Case{326.25f, 14}, Case{348.7f, 14}, Case{348.75f, 15}, Case{359.99f, 15}, Case{-0.01f, std::nullopt},
        Case{360, std::nullopt}, Case{725, std::nullopt}, Case{nan, std::nullopt}})
    EXPECT_EQ(heading_mark(c.heading), c.mark) << c.heading;
}

// Sets up a display with sixteen mark templates. No mark is in the scene until a frame has run, so
// tests set the heading first and then call frame().
struct HeadingWorld : test::TestWorld {
  HeadingWorld() {
    marks = scene.instantiate(ObjectDef("HeadingMarks"));
    ObjectRef o = scene.instantiate(ObjectDef("Compass").add<HeadingDisplay>([&](HeadingDisplay& m) {
      m.canvas = marks;
      // The index goes into the name, which lets a test read the chosen sector from the copy on
      // show.
      for (int i = 0; i < 16; ++i)
        m.moji_kirikae[i] = make_template(ObjectDef("mark_" + std::to_string(i)).tagged("moji"));
    }));
    display = o->get_ref<HeadingDisplay>();
  }
  // The one mark shown; fails the test if there is not exactly one.
  ObjectRef shown() {
    auto all = scene.find_all_with_tag("moji");
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? ObjectRef{} : all[0];
  }
  ObjectRef marks;
  ComponentRef<HeadingDisplay> display;
};

TEST(HeadingDisplay, ShowsExactlyOneMarkReplacedEveryFrameAndKeptOutOfRange) {
  HeadingWorld w;
  // (100 - 11.25) / 22.5 is about 3.9, so sector 3.
  w.device.set_heading(100);
  w.frame();
  ObjectRef east = w.shown();
  EXPECT_EQ(east->name(), "mark_3");
  EXPECT_EQ(east->parent(), w.marks);
  EXPECT_EQ(w.display->houi_hani, 100);
  w.frame();
  EXPECT_FALSE(east) << "copied anew even when the sector stays";
  EXPECT_EQ(w.shown()->name(), "mark_3");

  w.device.set_heading(400);
  // Taken before the frame, so that a copy replaced during it would show as an empty handle.
  ObjectRef kept = w.shown();
  w.frame();
  EXPECT_TRUE(kept) << "out of range: nothing changes";
  // The raw reading is stored even when it picks no mark.
  EXPECT_EQ(w.display->houi_hani, 400);
  w.device.set_heading(0);
  w.frame();
  EXPECT_EQ(w.shown()->name(), "mark_15");
}

// Unlike a later bad reading, which leaves the mark as it is, one on the first frame has no
// earlier mark to keep. The display then shows mark_15, the same as for a heading of 0.
TEST(HeadingDisplay, OnItsFirstFrameShowsNorthEvenWhenTheReadingIsOutOfRange) {
  HeadingWorld w;
  w.device.set_heading(-5);
  w.frame();
  EXPECT_EQ(w.shown()->name(), "mark_15");
}

}  // namespace
}  // namespace tp
