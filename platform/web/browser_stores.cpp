// A store's document as a value of the browser's storage: keeping a broken one aside.
#include "platform/web/browser_stores.h"

#include "platform/system/notices.h"

namespace tp::web {

NoticeKind BrowserDocumentStorage::refused_notice() const { return NoticeKind::StorageRefused; }

// The broken value goes to the first free "KEY.corrupt-N", so an earlier one is never
// overwritten. After 99 the value stays where it is.
void BrowserDocumentStorage::move_aside(Done done) {
  if (!writes_) {
    done(StorageResult::failed("another tab owns the storage"));
    return;
  }
  for (int n = 1; n < 100; ++n) {
    const std::string aside = key_ + ".corrupt-" + std::to_string(n);
    const StorageResult there = storage_.get(aside);
    if (there.status != StorageResult::Status::Missing) continue;
    storage_.move(key_, aside, guard([aside, done = std::move(done)](const StorageResult& r) {
                    done(r.ok() ? StorageResult::done(aside) : r);
                  }));
    return;
  }
  done(StorageResult::failed("99 values are kept aside already"));
}

}  // namespace tp::web
