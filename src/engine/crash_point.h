#pragma once
// A seam for crash tests of saved progress. With CROSSWHEEL_CRASH_AT_COMMIT=N in the
// environment, the process kills itself with SIGKILL at the store's Nth commit point, counting
// two points per commit: odd N is right before commit (N + 1) / 2 reaches SQLite, even N right
// after it returned. Unset, nothing is armed. A bad value is logged and ignored.
namespace engine {

class PrefsStore;

inline constexpr const char* kCrashAtCommitVariable = "CROSSWHEEL_CRASH_AT_COMMIT";

void armCrashPointFromEnvironment(PrefsStore& store);

}  // namespace engine
