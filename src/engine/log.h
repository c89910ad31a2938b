#pragma once
// Plain log lines on stderr: plain, warning and error, nothing more. Tests can capture them.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Plain, Warning, Error };

void plain(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Replaces the sink (stderr by default); pass nullptr to restore it. Returns the previous one.
using Sink = std::function<void(Level, std::string_view)>;
Sink setSink(Sink sink);

}  // namespace engine::log
