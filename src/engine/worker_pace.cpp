/*
 * Reads two whole-number settings from the environment, one for pool size and one for a delay per
 * job. Each is parsed on first use and kept for the rest of the process.
 */
#include "engine/worker_pace.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace engine {
namespace {

// A whole number in [low, high] from the variable; nothing when unset or unreadable.
std::optional<int> environmentNumber(const char* name, int low, int high) {
  const char* text = std::getenv(name);
  if (!text) return std::nullopt;
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [rest, fault] = std::from_chars(text, end, value);
  // Refused, not clamped: for the range 1 to 64, "65" fails the bounds, and "8x" fails because
  // parsing stops before the end.
  if (fault != std::errc() || rest != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

int workerThreads(int fallback) {
  static const std::optional<int> named = environmentNumber("CROSSWHEEL_WORKERS", 1, 64);
  return named.value_or(fallback);
}

void pauseInWorker() {
  static const int delayMs = environmentNumber("CROSSWHEEL_WORKER_DELAY_MS", 0, 1000).value_or(0);
  if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
}

}  // namespace engine
