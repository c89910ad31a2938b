#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
std::mutex gMutex;
Sink gSink;

void write(Level level, std::string_view line) {
  std::lock_guard lock(gMutex);
  if (gSink) {
    gSink(level, line);
    return;
  }
  const char* prefix = level == Level::Warning ? "warning: "
                       : level == Level::Error ? "error: "
                                               : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}
}  // namespace

void plain(std::string_view line) { write(Level::Plain, line); }
void warning(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }

Sink setSink(Sink sink) {
  std::lock_guard lock(gMutex);
  Sink previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

}  // namespace engine::log
