// The one store core: load, whole writes, their events, memory only.
#include "platform/stores/stored_document.h"

#include <utility>

#include "platform/system/notices.h"

namespace tp {

// Keeps one table of values in step with one stored document. load() fills the table, and broken()
// takes over when the document cannot be used; after that, write() stores the whole table. Storage
// answers arrive in callbacks that capture this object, and a browser's may come after the call
// has returned. Two members steer the writes: a non-empty memory_reason_ stops them, and nothing
// here empties it again, while waiting_ holds them back until a broken document has been dealt
// with.
StoredDocument::StoredDocument(EventLog& events, std::unique_ptr<DocumentStorage> storage, PlayerNotices* notices,
                               StoreKind kind)
    : events_(events),
      storage_(std::move(storage)),
      notices_(notices),
      kind_(std::move(kind)),
      table_(events, kind_.events, kind_.label),
      memory_reason_(storage_->read_only_reason()) {
  // Posted directly, because keep_in_memory() tells the player only on the change from writing to
  // memory only, and the initialiser above may already have set a reason.
  if (storage_->refused_at_start() && notices_)
    notices_->post({NoticeKind::FolderUnwritable, "cannot create the data folder of " + storage_->name(), {}});
  report_notices();
}

void StoredDocument::report_notices() {
  for (const auto& line : storage_->take_notices()) log(line);
}

void StoredDocument::keep_in_memory(std::string reason, NoticeKind notice, std::string detail) {
  // Read before the reason is replaced: only the step from writing to memory only posts a notice.
  const bool was_writing = memory_reason_.empty();
  memory_reason_ = std::move(reason);
  if (was_writing && notices_) notices_->post({notice, std::move(detail), {}});
}

void StoredDocument::load() {
  const std::string name = storage_->name();
  // Taken once for the whole load. The branches below test it so that a reason found at
  // construction is neither overwritten nor announced again.
  const bool may_write = memory_reason_.empty();
  // A failed read becomes a ParsedStore without values, so the caller has one test for both a
  // failed read and a failed parse.
  auto parse = [&](const StorageResult& read) {
    return read.ok() ? parse_store(read.contents, kind_.format, kind_.allowed)
                     : ParsedStore{std::nullopt, DocumentFault::Corrupt, read.error};
  };
  const StorageResult read = storage_->read();
  switch (read.status) {
    case StorageResult::Status::Missing: {
      // A crash in the middle of a first write, or of an older build's recovery, can leave
      // only the version before: it is the progress, not a fresh start.
      auto previous = parse(storage_->read_previous());
      // Neither document gives values: the table stays as it is and nothing is logged.
      if (!previous.values) return;
      const std::string prev = storage_->previous_name();
      table_.replace(std::move(*previous.values));
      if (!may_write) {
        log(name + " is missing; going on from " + prev + ", which reads well, in memory only");
        return;
      }
      // The table is already filled, so a failed restore costs only a log line; the store may
      // still write, and the next write stores the whole table. broken() passes true instead,
      // having a document to move out of the way.
      storage_->restore_previous(false, [this, name, prev](const StorageResult& r) {
        log(name + " is missing beside " + prev + ", which reads well" +
            (r.ok() ? "; put it back in place" : "; going on from it (" + r.error + ")"));
        report_notices();
      });
      return;
    }
    case StorageResult::Status::Unreadable:
      // Not corrupt, only out of reach: whatever it holds must survive this run.
      log(read.error +
          "; the file is left in place and nothing is written over it: the values are kept in memory only");
      if (may_write) keep_in_memory(name + " cannot be read", NoticeKind::FileUnreadable, name + " cannot be read");
      return;
    // Unlike Unreadable, this takes the path of a corrupt document, which is moved aside if this
    // run may write.
    case StorageResult::Status::Error: broken(read.error); return;
    case StorageResult::Status::Ok: break;
  }
  auto parsed = parse(read);
  if (parsed.values) {
    table_.replace(std::move(*parsed.values));
    return;
  }
  if (parsed.fault == DocumentFault::Newer) {
    // Kept for the version that wrote it: after a downgrade and an upgrade it is still
    // the progress, which a copy aside would not be.
    log(name + " was " + parsed.why + "; it is left in place and nothing is written over it: this run " +
        "keeps its progress in memory only");
    if (may_write)
      keep_in_memory(name + " is from a newer version", NoticeKind::NewerVersion, name + " is " + parsed.why);
    return;
  }
  broken(parsed.why);
}

// The document read but does not parse (or is not a file of ours): kept aside, and the
// version before the last write takes its place when it reads well.
void StoredDocument::broken(const std::string& why) {
  const std::string name = storage_->name();
  const std::string prev = storage_->previous_name();
  const StorageResult read_prev = storage_->read_previous();
  auto previous = read_prev.ok() ? parse_store(read_prev.contents, kind_.format, kind_.allowed) : ParsedStore{};
  const bool have_previous = previous.values.has_value();
  // Filled before the storage is asked to move anything, so the values are there while its answer
  // is pending.
  if (have_previous) table_.replace(std::move(*previous.values));
  if (!memory_reason_.empty()) {
    // Not ours to mend: the run that owns the storage keeps it aside at its next start.
    log(name + " is unreadable (" + why + "); left in place" +
        (have_previous ? "; going on from the version before the last write in " + prev : "; starting from defaults") +
        " in memory only");
    return;
  }
  const std::string start = name + " is unreadable (" + why + ")";
  auto cannot_keep = [this, start, name](const std::string& error) {
    table_.clear();
    log(start + " and could not be moved aside (" + error +
        "); it is left in place and nothing is written over it: the values are kept in memory only");
    keep_in_memory(name + " cannot be kept aside", NoticeKind::FileUnreadable, name + " cannot be kept aside");
  };
  // The fallback that moves the broken document aside without putting the previous one in its
  // place. The lambdas copy what they need, since they can run after broken() has returned.
  auto plain_move = [this, start, prev, have_previous, cannot_keep](const std::string& restore_error) {
    storage_->move_aside([this, start, prev, have_previous, cannot_keep, restore_error](const StorageResult& moved) {
      if (!moved.ok()) {
        cannot_keep(moved.error);
      } else {
        log(start + "; moved aside as " + moved.contents +
            (have_previous ? "; restored the version before the last write from " + prev + " in memory only (" +
                                 restore_error + "), until the next write stores it"
                           : "; starting from defaults"));
      }
      report_notices();
      waiting_ = false;
      // When the move failed, cannot_keep() has just set memory_reason_, so a held write is not
      // issued over the document left in place.
      if (held_ && memory_reason_.empty()) issue_write();
    });
  };
  // Set before the storage is called: if it answers within the call, the callback clears the flag,
  // and setting it afterwards would hold back writes for good.
  waiting_ = true;
  if (!have_previous) {
    plain_move({});
    return;
  }
  storage_->restore_previous(true, [this, start, prev, plain_move](const StorageResult& r) {
    if (!r.ok()) {
      plain_move(r.error);
      return;
    }
    log(start + "; moved aside as " + r.contents + "; restored the version before the last write from " + prev);
    report_notices();
    waiting_ = false;
    if (held_) issue_write();
  });
}

void StoredDocument::discard(const std::string& why, std::string_view then) {
  table_.clear();
  if (!memory_reason_.empty()) {
    log(storage_->name() + " " + why + "; left in place" + std::string(then));
    return;
  }
  // `then` is copied into a string because the view's text may be gone when the callback runs.
  storage_->move_aside([this, why, then = std::string(then)](const StorageResult& moved) {
    log(storage_->name() + " " + why + "; " +
        (moved.ok() ? "moved aside as " + moved.contents : "could not be moved aside (" + moved.error + ")") + then);
  });
}

// Takes no value: the caller changes the table first, as StoredSaveFile::write() does.
void StoredDocument::write(std::string event, std::string_view what) {
  if (!memory_reason_.empty()) {
    if (!event.empty()) events_.emit(kind_.events, event + " (kept in memory: " + memory_reason_ + ")");
    return;
  }
  // Events add up while writes wait, but one write covers them: after "a int 1" and "b int 2", a
  // single document is stored and both events follow it.
  if (!event.empty()) held_events_.push_back(std::move(event));
  held_what_ = std::string(what);
  held_ = true;
  if (!waiting_) issue_write();
}

void StoredDocument::issue_write() {
  // The held state is emptied before the storage is called, so events that arrive later belong to
  // the next write.
  held_ = false;
  auto events = std::exchange(held_events_, {});
  storage_->write(
      store_to_json(table_.values(), kind_.format),
      [this, events = std::move(events), what = held_what_](const StorageResult& r) { finish_write(r, events, what); });
}

void StoredDocument::finish_write(const StorageResult& r, const std::vector<std::string>& events,
                                  const std::string& what) {
  report_notices();
  if (r.ok()) {
    for (const auto& e : events) events_.emit(kind_.events, e);
    return;
  }
  for (const auto& e : events) events_.emit(kind_.events, "failed " + e);
  log("writing " + what + " failed (" + r.error + "); " + storage_->name() +
      " keeps its previous contents and this run goes on from memory");
  // One notice per store object, however many writes fail; each failure is still logged.
  if (!told_failure_ && notices_) {
    told_failure_ = true;
    notices_->post({storage_->refused_notice(), "writing " + storage_->name() + " failed (" + r.error + ")", {}});
  }
  // The folder this run locked is gone: nothing more is written anywhere.
  if (auto reason = storage_->read_only_reason(); !reason.empty()) memory_reason_ = std::move(reason);
}

// Leaves table_ alone: the caller clears it, as delete_all() does just before, and the failure
// line below relies on that.
void StoredDocument::remove() {
  if (!memory_reason_.empty()) {
    events_.emit(kind_.events, "delete (kept in memory: " + memory_reason_ + ")");
    return;
  }
  storage_->remove([this](const StorageResult& r) {
    report_notices();
    if (r.ok()) {
      events_.emit(kind_.events, "delete");
      return;
    }
    events_.emit(kind_.events, "failed delete");
    log("deleting failed (" + r.error + "); the values are cleared in memory");
  });
}

void StoredDocument::wait_durable() {
  storage_->wait_durable();
  report_notices();
}

}  // namespace tp
