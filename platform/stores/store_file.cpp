// A store's file: load, write or keep in memory only, and what the player is told.
#include "platform/stores/store_file.h"

#include "platform/system/notices.h"

namespace tp {

StoreFile::StoreFile(std::filesystem::path file, EventLog& events, std::string label, StoreFileOptions options)
    : events_(events),
      label_(std::move(label)),
      notices_(options.notices),
      writes_(options.access == FolderAccess::Write),
      syncer_(options.durability == Durability::Background && writes_ ? std::make_unique<BackgroundSyncer>() : nullptr),
      file_(std::make_unique<AtomicFile>(std::move(file), options.durability, syncer_.get())) {
  // A store made on its own (tests, tools) makes its folder; the app has made it already.
  if (writes_ && !ensure_data_dir(file_->path().parent_path(), events_, label_)) {
    writes_ = false;
    if (notices_)
      notices_->post({NoticeKind::FolderUnwritable, "cannot create the data folder of " + file_->name(), {}});
  }
  reading_ = options.access != FolderAccess::None && (writes_ || options.access == FolderAccess::ReadOnly);
}

StoreFile::~StoreFile() {
  file_.reset();
  wait_durable();
}

void StoreFile::load(ValueTable& table, std::string_view format, std::initializer_list<ValueType> allowed) {
  if (!reading_) return;
  const LoadOutcome outcome = load_store_file(*file_, table, format, allowed, writes_);
  if (outcome != LoadOutcome::Unreadable) return;
  // Not corrupt, only out of reach: whatever it holds must survive this run.
  if (writes_ && notices_) notices_->post({NoticeKind::FileUnreadable, file_->name() + " cannot be read", {}});
  writes_ = false;
}

StoreFile::WriteResult StoreFile::write(std::string_view document) {
  if (!writes_) return {Written::InMemoryOnly, {}};
  report();
  auto result = file_->write(document);
  report();
  if (result.ok()) return {Written::Yes, {}};
  if (!told_failure_ && notices_) {
    told_failure_ = true;
    notices_->post({NoticeKind::FolderUnwritable, "writing " + file_->name() + " failed (" + result.error + ")", {}});
  }
  // A flush that failed after the exchange: the new text is in place, perhaps not on the disk.
  if (result.replaced) {
    events_.log(label_ + ": " + result.error + " after " + file_->name() +
                " was replaced; it may not be on the disk yet");
    return {Written::Yes, {}};
  }
  return {Written::Failed, result.error};
}

std::string StoreFile::remove() {
  if (!writes_) return {};
  report();
  return file_->remove();
}

std::optional<std::string> StoreFile::move_aside(std::string* error) {
  if (!writes_) {
    if (error) *error = "this run writes nothing to the data folder";
    return std::nullopt;
  }
  return file_->move_aside(error);
}

void StoreFile::wait_durable() {
  if (syncer_) syncer_->drain();
  report();
}

void StoreFile::report() {
  if (syncer_)
    for (auto& e : syncer_->take_errors()) events_.log(label_ + ": " + e);
  if (file_)
    for (auto& notice : file_->take_notices()) events_.log(label_ + ": " + notice);
}

}  // namespace tp
