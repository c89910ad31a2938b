/*
 * Sends each log line to a sink if one is set, otherwise to the log file and, for warnings, errors
 * or verbose mode, to the terminal. The public functions share the file, sink and settings under
 * gMutex. LogFile counts the bytes it writes and rotates to a fresh file before a line would pass
 * the limit.
 */
#include "engine/log.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine::log {
namespace {

const char* prefixOf(Level level) {
  return level == Level::Warning ? "warning: " : level == Level::Error ? "error: " : "";
}

// The open log file and its rotation; every member is used under gMutex.
class LogFile {
 public:
  bool open(const std::filesystem::path& file, std::uintmax_t rotateBytes) {
    close();
    path_ = file;
    rotateBytes_ = rotateBytes;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A missing file makes file_size fail and counts as empty. A directory that could not be
    // created shows up later, when reopen fails.
    written_ = ec ? 0 : size;
    if (written_ >= rotateBytes_) return rotate();
    return reopen("a");
  }

  void close() {
    if (out_) std::fclose(out_);
    out_ = nullptr;
  }

  void write(Level level, std::string_view line) {
    if (!out_) return;
    char stamp[32];
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const size_t stampLength = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    const std::string_view prefix = prefixOf(level);
    // The extra 1 is the newline. With a limit of 100 and 80 written, a 30-byte line would reach
    // 110, so the file rotates first and the count restarts at 30.
    const std::uintmax_t length = stampLength + prefix.size() + line.size() + 1;
    // A line never splits across files; a line longer than the limit still gets a fresh file.
    if (written_ > 0 && written_ + length > rotateBytes_ && !rotate()) return;
    std::fprintf(out_, "%.*s%.*s%.*s\n", static_cast<int>(stampLength), stamp,
                 static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(line.size()),
                 line.data());
    // Flushed at once so a crash keeps the lines that led to it.
    std::fflush(out_);
    written_ += length;
  }

 private:
  // The current file becomes "<name>.1" (replacing the older one) and a new file starts.
  bool rotate() {
    // Closing also clears out_, so if the reopen fails, later writes return early until open()
    // succeeds.
    close();
    std::filesystem::path old = path_;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(path_, old, ec);
    written_ = 0;
    return reopen("w");
  }

  bool reopen(const char* mode) {
    out_ = std::fopen(path_.c_str(), mode);
    return out_ != nullptr;
  }

  std::filesystem::path path_;
  std::uintmax_t rotateBytes_ = kRotateBytes;
  std::uintmax_t written_ = 0;
  std::FILE* out_ = nullptr;
};

std::mutex gMutex;
Sink gSink;
LogFile gFile;
bool gVerbose = false;
std::FILE* gTerminal = nullptr;  // nullptr: stderr

void write(Level level, std::string_view line) {
  std::lock_guard lock(gMutex);
  // The sink replaces both file and terminal. It runs with gMutex held, and that mutex is not
  // recursive, so a sink must not log or call any other function here that locks it.
  if (gSink) {
    gSink(level, line);
    return;
  }
  gFile.write(level, line);
  if (level != Level::Plain || gVerbose) {
    std::fprintf(gTerminal ? gTerminal : stderr, "%s%.*s\n", prefixOf(level),
                 static_cast<int>(line.size()), line.data());
  }
}

}  // namespace

void plain(std::string_view line) { write(Level::Plain, line); }
void warning(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }

bool openFile(const std::filesystem::path& file, std::uintmax_t rotateBytes) {
  bool opened = false;
  {
    std::lock_guard lock(gMutex);
    opened = gFile.open(file, rotateBytes);
  }
  // The warning goes through write(), which locks gMutex itself, so it has to wait until the scope
  // above has released the lock.
  if (!opened)
    warning("cannot write the log file " + file.string() +
            "; only warnings and errors are kept, on the terminal");
  return opened;
}

void closeFile() {
  std::lock_guard lock(gMutex);
  gFile.close();
}

void setVerbose(bool verbose) {
  std::lock_guard lock(gMutex);
  gVerbose = verbose;
}

std::FILE* setTerminal(std::FILE* terminal) {
  std::lock_guard lock(gMutex);
  // Reports the default as stderr rather than null, so the result can be used directly or passed
  // back to restore it.
  std::FILE* previous = gTerminal ? gTerminal : stderr;
  gTerminal = terminal;
  return previous;
}

Sink setSink(Sink sink) {
  std::lock_guard lock(gMutex);
  Sink previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

}  // namespace engine::log
