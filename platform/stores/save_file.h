// The save file and the preferences store as the game components see them.
// Every save-file write is on disk (atomically) when the call returns; the preferences
// store keeps its values in memory until save() is called. Reads never fail: a missing
// key, or one stored with another type, gives the caller's default.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/date.h"

namespace tp {

class SaveFile {
 public:
  virtual ~SaveFile() = default;
  virtual int get_int(std::string_view key, int fallback) = 0;
  virtual bool get_bool(std::string_view key, bool fallback) = 0;
  virtual Date get_date(std::string_view key, Date fallback) = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  virtual void set_bool(std::string_view key, bool value) = 0;
  virtual void set_date(std::string_view key, Date value) = 0;
  // Deletes the whole file (the progress reset): every read gives its default afterwards.
  virtual void delete_all() = 0;
};

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual int get_int(std::string_view key, int fallback) = 0;
  virtual std::string get_string(std::string_view key, std::string_view fallback) = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;
  // Stores the values now, crash-safe.
  virtual void save() = 0;
};

}  // namespace tp
