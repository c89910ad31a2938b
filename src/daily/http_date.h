#pragma once
// The HTTP Date header in exactly one form, "ddd, dd MMM yyyy HH:mm:ss 'GMT'"
// ("Thu, 17 Dec 2026 18:07:58 GMT"), read as universal time.
#include <chrono>
#include <optional>
#include <string_view>

namespace daily {

// nullopt unless the text is exactly that form naming a real moment: English day and month
// abbreviations, two-digit day, four-digit year, 24-hour time, and a weekday that matches the
// date. Nothing may come before or after it.
std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);

}  // namespace daily
