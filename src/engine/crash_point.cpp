#include "engine/crash_point.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/prefs_store.h"

namespace engine {

void armCrashPointFromEnvironment(PrefsStore& store) {
  const char* text = std::getenv(kCrashAtCommitVariable);
  if (!text || !*text) return;
  char* end = nullptr;
  const long target = std::strtol(text, &end, 10);
  if (*end != '\0' || target < 1) {
    log::warning(std::string(kCrashAtCommitVariable) + "=" + text +
                 " is not a commit point (1, 2, ...); ignored");
    return;
  }
  store.setCommitObserver([target, seen = 0L](PrefsStore::CommitPoint) mutable {
    // No clean-up on the way out: the point is to stop as a crash would.
    if (++seen == target) std::raise(SIGKILL);
  });
}

}  // namespace engine
