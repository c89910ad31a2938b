#pragma once
// Log lines: plain, warning and error, nothing more.
//
// Where a line goes:
//  - the log file, when one is open (openFile): every line, with its time and level; the file is
//    rotated at a size, keeping one older file beside it ("<name>.1");
//  - the terminal (stderr): warnings and errors only, or every line when verbose;
//  - before a file is open, plain lines go to the terminal only when verbose.
// A sink set by setSink takes every line instead (tests capture them that way).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Plain, Warning, Error };

void plain(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

inline constexpr std::uintmax_t kRotateBytes = 1u << 20;

// Appends to the file (creating its folder), rotating it first when it is already at the size.
// A file that cannot be opened is reported on the terminal and the log carries on without one.
bool openFile(const std::filesystem::path& file, std::uintmax_t rotateBytes = kRotateBytes);
void closeFile();

// Every line on the terminal as well (--verbose).
void setVerbose(bool verbose);

// The terminal's stream (stderr by default); returns the previous one.
std::FILE* setTerminal(std::FILE* terminal);

// Replaces the routing above (nullptr restores it). Returns the previous sink.
using Sink = std::function<void(Level, std::string_view)>;
Sink setSink(Sink sink);

}  // namespace engine::log
