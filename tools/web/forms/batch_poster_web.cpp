// The web build posts no analytics batches yet: each post reports that no answer arrived, so
// the batches stay queued on the device as they do offline.
#include "sdk/analytics/batch_poster.h"

namespace sdk {

PostResult postBatch(const std::string&, const std::string&, bool, int, const std::atomic<bool>&) {
  PostResult result;
  result.error = "no network in the web build";
  return result;
}

}  // namespace sdk
