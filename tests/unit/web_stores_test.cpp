// The browser's stores over a key-value storage (localStorage in the page): whole-document
// writes, reloads, corrupt values kept aside, refused writes, the consent answer across a
// reload, and the device readings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "house/house_consent.h"
#include "platform/stores/json_save_file.h"
#include "platform/web/browser_stores.h"
#include "platform/web/device_readings.h"
#include "test_world.h"

namespace tp::web {
namespace {

using ::testing::HasSubstr;

// localStorage as a map, with a switch that makes it refuse writes as a full one does.
class MapStorage final : public KeyValueStorage {
 public:
  // A missing key gives nullopt while a stored empty string comes back as an empty string. The
  // corrupt-value test relies on that difference: its "" case must count as a broken document, not
  // as a first start.
  std::optional<std::string> get(std::string_view key) override {
    auto it = values.find(std::string(key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  // The result is the error's name, empty on success. A refused write returns before touching the
  // map, so a test can compare the old value with what is still stored.
  std::string set(std::string_view key, std::string_view value) override {
    if (refuse) return "QuotaExceededError";
    values[std::string(key)] = std::string(value);
    return {};
  }
  // The error differs from the one set() gives, so a log line that quotes it tells which of the
  // two calls failed. Removing a key that is not there succeeds.
  std::string remove(std::string_view key) override {
    if (refuse) return "SecurityError";
    values.erase(std::string(key));
    return {};
  }
  // Public so that a test can plant raw text and look at what was stored without going through a
  // store.
  std::map<std::string, std::string> values;
  // Reads go on working while this is true, and tests that write to values directly are not
  // stopped by it.
  bool refuse = false;
};

TEST(BrowserSaveFile, EveryWriteStoresTheWholeDocumentThatTheNextStartReads) {
  MapStorage storage;
  EventLog events;
  {
    // The document is checked while this store is still alive, so the writes cannot be waiting for
    // its destructor. The block then ends it, which leaves the storage as the only source for the
    // second store.
    BrowserSaveFile save(storage, events);
    save.set_int("clear_count_save", 7);
    save.set_bool("cardLock_Flag_save", true);
    save.set_date("todayNow", Date{2026, 12, 23});
    // The stored value is a complete save document after each write, not a delta.
    const auto doc = nlohmann::json::parse(storage.values.at(std::string(kSaveKey)));
    EXPECT_EQ(doc["format"], JsonSaveFile::kFormat);
    // One value from each of the three setters: the last write still carries the first two.
    EXPECT_EQ(doc["values"].size(), 3u);
  }
  BrowserSaveFile again(storage, events);
  EXPECT_EQ(again.get_int("clear_count_save", 1), 7);
  EXPECT_TRUE(again.get_bool("cardLock_Flag_save", false));
  EXPECT_EQ(again.get_date("todayNow", Date{}), (Date{2026, 12, 23}));
  // Never set above, so the caller's default comes back.
  EXPECT_EQ(again.get_int("level_save", 1), 1);
}

TEST(BrowserSaveFile, DeleteAllRemovesTheValueButKeepsThePreferences) {
  MapStorage storage;
  EventLog events;
  BrowserPrefsStore prefs(storage, events);
  prefs.set_int("kidou", 3);
  prefs.save();
  BrowserSaveFile save(storage, events);
  save.set_int("level_save", 4);
  save.delete_all();
  EXPECT_EQ(save.get_int("level_save", 1), 1);
  EXPECT_FALSE(storage.values.count(std::string(kSaveKey)));
  // A new store over the same map has no memory of the set_int above, so the 3 can only come from
  // the storage.
  EXPECT_EQ(BrowserPrefsStore(storage, events).get_int("kidou", 0), 3);
}

TEST(BrowserPrefsStore, ValuesReachTheStorageOnlyOnSave) {
  MapStorage storage;
  EventLog events;
  BrowserPrefsStore prefs(storage, events);
  prefs.set_string("today_save", "2026-12-23");
  // The key is absent altogether: neither opening the store nor setting a value writes anything.
  EXPECT_FALSE(storage.values.count(std::string(kPrefsKey)));
  prefs.save();
  EXPECT_EQ(BrowserPrefsStore(storage, events).get_string("today_save", ""), "2026-12-23");
}

// Whatever is stored that is not a document of its store: kept aside, fresh start.
TEST(BrowserSaveFile, ACorruptValueIsKeptAsideAndTheGameStartsFresh) {
  // Well-formed JSON with a version and values, so only its format name tells that it does not
  // belong under the save's key.
  const std::string prefs_doc = R"({"format": "trainpuzzle-prefs", "version": 1, "values": {}})";
  // In order: JSON cut off in the middle, an empty value, JSON that is no object, another store's
  // document, and a save with the right format and version that holds level_save as a string
  // although it is read as an int.
  for (const std::string& broken :
       {std::string("{\"format\": \"trainpuzzle-save\", \"values\": {"), std::string(""), std::string("null"),
        prefs_doc, std::string(R"({"format": "trainpuzzle-save", "version": 1, "values":
                                       {"level_save": {"type": "string", "value": "x"}}})")}) {
    SCOPED_TRACE(broken);
    MapStorage storage;
    storage.values[std::string(kSaveKey)] = broken;
    // With number 1 taken, the broken value has to go to the next free one, corrupt-2, and must
    // not overwrite the earlier copy.
    storage.values[std::string(kSaveKey) + ".corrupt-1"] = "an earlier one";
    EventLog events;
    // Attached before the store is built, so that a line logged while it opens is recorded too.
    EventRecorder seen(events);
    BrowserSaveFile save(storage, events);
    EXPECT_EQ(save.get_int("level_save", 1), 1);
    EXPECT_EQ(storage.values.at(std::string(kSaveKey) + ".corrupt-1"), "an earlier one");
    EXPECT_EQ(storage.values.at(std::string(kSaveKey) + ".corrupt-2"), broken);
    // The value is moved, not copied, and the fresh start does not write a document of defaults in
    // its place.
    EXPECT_FALSE(storage.values.count(std::string(kSaveKey)));
    ASSERT_EQ(seen.lines(EventKind::Log).size(), 1u);
    EXPECT_THAT(seen.lines(EventKind::Log)[0], HasSubstr("kept aside as trainpuzzle/save.json.corrupt-2"));
    // The next write stores a good document again.
    save.set_int("level_save", 2);
    EXPECT_EQ(BrowserSaveFile(storage, events).get_int("level_save", 1), 2);
  }
}

TEST(BrowserSaveFile, ACorruptValueThatCannotBeKeptAsideStaysWhereItIs) {
  MapStorage storage;
  storage.values[std::string(kSaveKey)] = "{";
  storage.refuse = true;
  EventLog events;
  EventRecorder seen(events);
  BrowserSaveFile save(storage, events);
  EXPECT_EQ(save.get_int("level_save", 1), 1);
  // With the copy refused, this is the only one left, so it must not be removed or overwritten.
  EXPECT_EQ(storage.values.at(std::string(kSaveKey)), "{");
  ASSERT_EQ(seen.lines(EventKind::Log).size(), 1u);
  // The quoted error is the one set() returns, so the step that failed was writing the copy.
  EXPECT_THAT(seen.lines(EventKind::Log)[0], HasSubstr("could not be kept aside (QuotaExceededError)"));
}

TEST(BrowserSaveFile, ARefusedWriteKeepsTheStoredDocumentAndTheValueInMemory) {
  MapStorage storage;
  EventLog events;
  EventRecorder seen(events);
  BrowserSaveFile save(storage, events);
  save.set_int("clear_count_save", 2);
  // The document that holds 2. After the refused write the store answers 3 from memory while the
  // storage still has this text.
  const std::string before = storage.values.at(std::string(kSaveKey));
  storage.refuse = true;
  save.set_int("clear_count_save", 3);
  EXPECT_EQ(save.get_int("clear_count_save", 1), 3);
  EXPECT_EQ(storage.values.at(std::string(kSaveKey)), before);
  EXPECT_THAT(seen.lines(EventKind::Log).back(), HasSubstr("writing clear_count_save failed (QuotaExceededError)"));
  BrowserPrefsStore prefs(storage, events);
  prefs.set_int("kidou", 1);
  prefs.save();
  EXPECT_THAT(seen.lines(EventKind::Log).back(), HasSubstr("saving failed (QuotaExceededError)"));
}

// An EEA player's answer survives a reload (a new service over the same storage); a stored
// value the service cannot use is kept aside and the player is asked again.
TEST(BrowserConsent, TheAnswerOutlivesAReloadAndABrokenValueIsKeptAsideAndThePlayerAskedAgain) {
  const std::string key(kConsentKey);
  struct Case {
    const char* name;
    std::string stored;  // empty: what the form's answer wrote
    const char* log;     // empty: no log line
  };
  const Case cases[] = {
      {"answered", "", ""},
      {"torn", R"({"format": "trainpuzzle-consent", "vers)", "kept aside as trainpuzzle/consent.json.corrupt-1"},
      {"newer version", R"({"format": "trainpuzzle-consent", "version": 2, "values": {}})",
       "kept aside as trainpuzzle/consent.json.corrupt-1"},
      {"unknown choice",
       R"({"format": "trainpuzzle-consent", "version": 1, "values": {"choice": {"type": "string", "value": "maybe"}}})",
       "holds an unknown choice; moved aside as trainpuzzle/consent.json.corrupt-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapStorage storage;
    test::TestServices s;
    // Each call stands for a page load: a new service and a new document storage over the same
    // map. The region is set again because a new service is built each time.
    const auto open = [&] {
      auto consent =
          std::make_unique<HouseConsent>(s.events, s.device, std::make_unique<BrowserDocumentStorage>(storage, key));
      consent->set_region(ConsentRegion::Eea);
      return consent;
    };
    // Plays one visit and returns whether the form appeared. Each request gets three pumps to
    // finish before its outcome is used, and a form that shows is answered with choose(false),
    // which reads back as "decline".
    const auto ask = [&](HouseConsent& consent) {
      Scene scene(s.services);
      SceneOverlay overlay(scene);
      consent.request_info_update({}, {});
      for (int i = 0; i < 3; ++i) consent.pump(overlay);
      consent.load_and_show_form_if_required({});
      for (int i = 0; i < 3; ++i) consent.pump(overlay);
      const bool shown = consent.form_showing();
      if (shown) consent.choose(false);
      // The service outlives the scene and overlay made in this lambda, so it is told that the
      // scene is gone before they are destroyed.
      consent.scene_unloaded();
      return shown;
    };
    {
      auto first = open();
      ASSERT_TRUE(ask(*first));
      EXPECT_TRUE(storage.values.count(key)) << "the answer reaches the storage at once";
    }
    // Replaced only after the first service has ended. The "answered" case leaves the stored
    // answer as it was.
    if (!c.stored.empty()) storage.values[key] = c.stored;
    // Drops what the first visit logged, so the count below covers the reload alone.
    s.recorder.clear();
    auto reloaded = open();
    const bool broken = !c.stored.empty();
    // Checked before ask(), whose new answer would otherwise hide what was read from the storage.
    EXPECT_EQ(reloaded->stored_choice(), broken ? std::nullopt : std::optional<std::string>("decline"));
    EXPECT_EQ(ask(*reloaded), broken) << "asked again only when the stored answer is unusable";
    const auto logs = s.recorder.lines(EventKind::Log);
    if (broken) {
      EXPECT_EQ(storage.values.at(key + ".corrupt-1"), c.stored) << "the broken value is kept, not lost";
      ASSERT_EQ(logs.size(), 1u);
      EXPECT_THAT(logs[0], HasSubstr(c.log));
      // The new answer is stored again and read back at the next reload.
      EXPECT_EQ(open()->stored_choice(), "decline");
    } else {
      EXPECT_TRUE(logs.empty());
      EXPECT_FALSE(storage.values.count(key + ".corrupt-1"));
    }
  }
}

TEST(DeviceReadings, LanguageOfABrowserTag) {
  // The part before the hyphen counts, in lower case: "FR" gives "fr". An empty tag, a single
  // letter, digits and a four-letter first part all fall back to "en".
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "ja"}, {"ja-JP", "ja"}, {"en-US", "en"}, {"zh-Hant-TW", "zh"}, {"FR", "fr"},
      {"", "en"},   {"x", "en"},     {"1234", "en"},  {"abcd-EF", "en"},
  };
  for (const auto& [tag, lang] : cases) EXPECT_EQ(language_of_tag(tag), lang) << tag;
}

TEST(DeviceReadings, HeadingOfAnOrientationEvent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    OrientationReading reading;
    std::optional<float> heading;
  };
  // Alpha runs against the compass, so the heading is 360 - alpha brought into 0 up to 360: 90
  // gives 270, and both 0 and 360 give 0. A compass heading is wrapped the same way, -10 to 350.
  const Case cases[] = {
      {{std::nullopt, 0.0, true}, 0.0f},     // facing north
      {{std::nullopt, 90.0, true}, 270.0f},  // alpha turns counter-clockwise: west
      {{std::nullopt, 270.0, true}, 90.0f},
      {{std::nullopt, 360.0, true}, 0.0f},
      {{std::nullopt, 90.0, false}, std::nullopt},  // relative to where the page opened
      {{45.0, 10.0, false}, 45.0f},                 // Safari's compass heading wins
      {{-10.0, std::nullopt, false}, 350.0f},
      {{nan, std::nullopt, false}, std::nullopt},
      {{std::nullopt, std::nullopt, true}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto h = heading_of(c.reading);
    // Stops the test on a mismatch, since the comparison below reads both optionals.
    ASSERT_EQ(h.has_value(), c.heading.has_value());
    if (h) {
      EXPECT_FLOAT_EQ(*h, *c.heading);
    }
  }
}

// Only the device language's pictures are fetched before they are needed; a car
// picture's "_e0" is no language.
TEST(DeviceReadings, PicturesFetchedAheadAreTheDeviceLanguagesAndTheSharedOnes) {
  struct Case {
    const char* id;
    bool for_ja, for_en;
  };
  // The ending decides: "_j" is for Japanese, "_e" for the other languages, and a name with
  // neither is shared. "ui/bunting_e" and "trains/c0_t0_e0" show that the letter has to be the
  // last one.
  const Case cases[] = {{"ui/start_btn_j", true, false}, {"ui/start_btn_e", false, true},
                        {"ui/button", true, true},       {"trains/c0_t0_e0", true, true},
                        {"ui/bunting_e", false, true},   {"ads/close_button", true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(picture_fetched_ahead(c.id, "ja"), c.for_ja) << c.id;
    EXPECT_EQ(picture_fetched_ahead(c.id, "en"), c.for_en) << c.id;
    EXPECT_EQ(picture_fetched_ahead(c.id, "zh"), c.for_en) << c.id << " (any other language reads English)";
  }
}

// A tab that does not own the storage reads it, plays on in memory and writes nothing,
// not even a broken value kept aside.
TEST(BrowserStores, ATabWithoutTheStorageReadsItAndWritesNothing) {
  MapStorage storage;
  EventLog events;
  {
    BrowserSaveFile owner(storage, events);
    owner.set_int("clear_count_save", 7);
  }
  storage.values[std::string(kPrefsKey)] = "{\"torn";
  // A copy of the whole map, so an added key such as a corrupt-1 copy would show up as well as a
  // changed value.
  const auto before = storage.values;
  EventRecorder rec(events);
  BrowserSaveFile save(storage, events, std::string(kSaveKey), FolderAccess::ReadOnly);
  BrowserPrefsStore prefs(storage, events, std::string(kPrefsKey), FolderAccess::ReadOnly);
  BrowserDocumentStorage consent(storage, std::string(kConsentKey), FolderAccess::ReadOnly);
  // Read before the set below changes the value in memory, so the 7 is the owner's.
  EXPECT_EQ(save.get_int("clear_count_save", 1), 7);
  save.set_int("clear_count_save", 8);
  save.delete_all();
  prefs.set_int("kidou", 2);
  prefs.save();
  // The skipped write reports success with an empty error; the comparison that follows shows that
  // nothing was stored.
  EXPECT_EQ(consent.write("{}"), "");
  EXPECT_EQ(storage.values, before);
  // The one line is about the torn preferences. The writes and the delete that were not carried
  // out log nothing.
  ASSERT_EQ(rec.lines(EventKind::Log).size(), 1u);
  EXPECT_THAT(rec.lines(EventKind::Log)[0], HasSubstr("left in place"));
}

}  // namespace
}  // namespace tp::web
