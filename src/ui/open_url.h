#pragma once
// Opens a web address in the system browser (or the software centre for appstream://). Only
// http, https and appstream addresses go out, and they go
// to SDL's opener (no shell, so nothing in an address can become a command). Without a window
// (headless runs, tests) the address is only logged. Tests may put their own opener in place.
#include <functional>
#include <string>

// True when the address was handed on (or to the test opener).
bool OpenUrl(const std::string& url);
// An opener in place of the browser; an empty one restores the default.
void SetUrlOpener(std::function<void(const std::string&)> opener);
// What OpenUrl accepts: http://, https:// or appstream://, then printable characters without
// spaces.
bool IsOpenableUrl(const std::string& url);
