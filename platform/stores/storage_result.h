// The one answer of every storage operation of the stores: a read, a write, a move aside,
// a restore, a removal. A store tells "there is nothing" (Missing) from "there is something
// that must be left alone" (Unreadable) from "this is not ours to read, or the operation
// failed" (Error): only the first may be written over.
#pragma once

#include <cstddef>
#include <string>

namespace tp {

// The most a stored document may hold: the reader refuses anything larger, so the writer
// never writes it (a store holds a few dozen keys).
inline constexpr std::size_t kMaxStoreFileBytes = 1 << 20;

struct StorageResult {
  enum class Status {
    Ok,          // done; a read's text is in `contents`
    Missing,     // nothing is stored under that name
    Unreadable,  // it is there but cannot be opened or read: never written over
    Error,       // a read found something that is not a file of ours, or the operation failed
  };
  Status status = Status::Ok;
  std::string contents;  // a read: the text; a move aside: the name the value went to
  std::string error;     // otherwise why, naming the file or key by its name only
  bool ok() const { return status == Status::Ok; }

  static StorageResult done(std::string contents = {}) { return {Status::Ok, std::move(contents), {}}; }
  static StorageResult missing() { return {Status::Missing, {}, {}}; }
  static StorageResult unreadable(std::string why) { return {Status::Unreadable, {}, std::move(why)}; }
  static StorageResult failed(std::string why) { return {Status::Error, {}, std::move(why)}; }
};

}  // namespace tp
