/*
 * Turns the program's arguments into an Options value, an action and a message. One table of flags
 * drives both the parser and the help text, so a new row shows up in both. The argc/argv overload
 * strips the program name, runs the span overload and hands its result to checkNamedPaths, the one
 * step that looks at the file system. The first error ends the work and comes back as an ExitError
 * result.
 */
#include "engine/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr const char* kProgram = "crosswheel";

// A row's apply may be empty only if the parser deals with that flag before reaching the apply
// call, as it does for --help and --version; calling an empty std::function throws.
struct Flag {
  const char* name;
  const char* valueName;  // nullptr for a switch
  const char* help;
  // Stores the value; returns an empty text or the reason the value is bad.
  std::function<std::string(Options&, std::string_view)> apply;
};

// The whole text must be the number: for "12px" from_chars stops at the 'p', so ptr is not end and
// the parse fails. By then out already holds 12, which is why callers parse into a local and store
// it only on success. Leading spaces and a '+' are refused too, as is a number too large for T.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string parseSeconds(std::string_view text, std::optional<double>& out) {
  double value = 0;
  // from_chars reads "inf" and "nan" as valid doubles, hence the isfinite test; nan < 0 is false,
  // so the range check alone would let it through.
  if (!parseNumber(text, value) || !std::isfinite(value) || value < 0) {
    return "expects a number of seconds >= 0";
  }
  out = value;
  return {};
}

std::string parseWindow(Options& o, std::string_view text) {
  // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2", which is
  // no number. The npos test has to stay: without it "540" would be taken as both width and
  // height, since npos + 1 wraps to 0.
  const size_t x = text.find_first_of("xX");
  int width = 0, height = 0;
  if (x == std::string_view::npos || !parseNumber(text.substr(0, x), width) ||
      !parseNumber(text.substr(x + 1), height) || width < 100 || height < 100 || width > 16384 ||
      height > 16384) {
    return "expects WIDTHxHEIGHT, each 100 to 16384 (e.g. 540x960)";
  }
  o.window = WindowSize{width, height};
  return {};
}

std::string nonEmpty(std::string_view text) {
  return text.empty() ? "expects a value" : std::string();
}

// Built on the first call and never changed, so the parser can hold a pointer to a row. Row order
// is the order of the help text.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--help", nullptr, "show this help and exit", nullptr},
      {"--version", nullptr, "show the version and exit", nullptr},
      {"--data-dir", "DIR", "folder for saves and preferences (default: XDG data folder)",
       [](Options& o, std::string_view v) {
         if (auto e = nonEmpty(v); !e.empty()) return e;
         o.dataDir = std::filesystem::path(v);
         return std::string();
       }},
      {"--assets", "DIR", "folder of packaged resources to use first",
       [](Options& o, std::string_view v) {
         if (auto e = nonEmpty(v); !e.empty()) return e;
         o.assetsDir = std::filesystem::path(v);
         return std::string();
       }},
      {"--config", "FILE", "settings file to read (default: settings.json in the config folder)",
       [](Options& o, std::string_view v) {
         if (auto e = nonEmpty(v); !e.empty()) return e;
         o.configFile = std::filesystem::path(v);
         return std::string();
       }},
      {"--window", "WxH", "window size in pixels (default 540x960)", parseWindow},
      {"--fullscreen", nullptr, "start in desktop fullscreen",
       [](Options& o, std::string_view) {
         o.fullscreen = true;
         return std::string();
       }},
      {"--windowed", nullptr, "start in a window even if the settings say fullscreen",
       [](Options& o, std::string_view) {
         // Shares its field with --fullscreen, so the later of the two wins. A stored false
         // differs from an unset option, which leaves the choice to the settings file.
         o.fullscreen = false;
         return std::string();
       }},
      {"--seed", "N", "seed the random generator (a whole number >= 0)",
       [](Options& o, std::string_view v) {
         uint64_t seed = 0;
         // No test for a negative number is needed: from_chars accepts a minus sign only for
         // signed types, so "-1" already fails here.
         if (!parseNumber(v, seed)) return std::string("expects a whole number >= 0");
         o.seed = seed;
         return std::string();
       }},
      {"--headless", nullptr, "run without a window or sound",
       [](Options& o, std::string_view) {
         o.headless = true;
         return std::string();
       }},
      {"--stats", nullptr, "print frame times and idle time at exit",
       [](Options& o, std::string_view) {
         o.stats = true;
         return std::string();
       }},
      {"--quit-after", "SECONDS", "quit after this much game time",
       [](Options& o, std::string_view v) { return parseSeconds(v, o.quitAfter); }},
      {"--screenshot", "FILE", "save a screenshot (PNG) to FILE",
       [](Options& o, std::string_view v) {
         if (auto e = nonEmpty(v); !e.empty()) return e;
         o.screenshotFile = std::filesystem::path(v);
         return std::string();
       }},
      {"--at", "SECONDS", "game time of the screenshot (needs --screenshot)",
       [](Options& o, std::string_view v) { return parseSeconds(v, o.screenshotAt); }},
      {"--autoplay", "N", "let the game play N levels by itself",
       [](Options& o, std::string_view v) {
         int n = 0;
         if (!parseNumber(v, n) || n < 0) return std::string("expects a whole number >= 0");
         o.autoplay = n;
         return std::string();
       }},
      {"--show", "SCREEN",
       "with --autoplay: end on the levels, settings, complete or daily screen, watching a "
       "rewarded video, on the offer wall (offerwall, its first offer taken), or on the "
       "freegift, watchvideo, dailygift, rate or novideo popup",
       [](Options& o, std::string_view v) {
         // The match is exact and case-sensitive. The same names are spelled out in the help text
         // above and the error text below, so a new screen has to be added in all three places.
         static constexpr std::string_view kScreens[] = {
             "levels",   "settings",   "complete",  "daily", "rewarded", "offerwall",
             "freegift", "watchvideo", "dailygift", "rate",  "novideo"};
         if (std::find(std::begin(kScreens), std::end(kScreens), v) == std::end(kScreens))
           return std::string(
               "expects levels, settings, complete, daily, rewarded, offerwall, freegift, "
               "watchvideo, dailygift, rate or novideo");
         o.show = std::string(v);
         return std::string();
       }},
      {"--soak", nullptr,
       "with --autoplay: also leave levels and resume them, and replay finished ones",
       [](Options& o, std::string_view) {
         o.soak = true;
         return std::string();
       }},
      {"--developer", nullptr, "turn on developer mode",
       [](Options& o, std::string_view) {
         o.developer = true;
         return std::string();
       }},
      {"--verbose", nullptr, "copy the whole log (kept in the state folder) to stderr",
       [](Options& o, std::string_view) {
         o.verbose = true;
         return std::string();
       }},
      {"--time-source", "URL", "address whose Date header gives the day clock",
       [](Options& o, std::string_view v) {
         o.timeSourceUrl = std::string(v);
         return std::string();
       }},
      {"--remote-config", "URL", "address of the remote configuration document",
       [](Options& o, std::string_view v) {
         o.remoteConfigUrl = std::string(v);
         return std::string();
       }},
      {"--analytics", "URL", "address analytics events are posted to",
       [](Options& o, std::string_view v) {
         o.analyticsUrl = std::string(v);
         return std::string();
       }},
      {"--ad-network", "ADDRESS", "address of the ad network",
       [](Options& o, std::string_view v) {
         o.adNetworkAddress = std::string(v);
         return std::string();
       }},
      {"--geolocation", "URL", "address of the geolocation service the start gate asks",
       [](Options& o, std::string_view v) {
         o.geolocationUrl = std::string(v);
         return std::string();
       }},
      {"--promo-list", "URL", "address of the cross-promotion list",
       [](Options& o, std::string_view v) {
         o.promoListUrl = std::string(v);
         return std::string();
       }},
  };
  return table;
}

// Starts from a fresh result, so the options read before the error are dropped.
CommandLineResult failure(std::string what) {
  CommandLineResult result;
  result.action = CommandLineAction::ExitError;
  result.message = std::string(kProgram) + ": " + what + " (try '" + kProgram + " --help')";
  return result;
}

}  // namespace

std::string versionText() { return std::string(kProgram) + " " + CW_VERSION + "\n"; }

std::string helpText() {
  std::string text = std::string("Usage: ") + kProgram + " [OPTION]...\n" +
                     "A word-crossword puzzle game.\n\nOptions:\n";
  for (const Flag& flag : flags()) {
    std::string left = std::string("  ") + flag.name;
    if (flag.valueName) left += std::string(" ") + flag.valueName;
    // Pads the left part to 26 characters so the descriptions line up: "  --seed N" is 10 long and
    // gets 16 spaces. A part of 26 or more gets two spaces instead, because resize would cut it
    // short.
    if (left.size() < 26)
      left.resize(26, ' ');
    else
      left += "  ";
    text += left + flag.help + "\n";
  }
  text +=
      "\nA value can also follow its flag after '=' (--seed=7). Flags override the settings "
      "file.\n";
  return text;
}

// Reads the arguments once, left to right. A repeated flag overwrites its earlier value, so
// "--seed 1 --seed 2" leaves 2.
CommandLineResult parseCommandLine(std::span<const std::string_view> args) {
  CommandLineResult result;
  bool wantHelp = false, wantVersion = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // The short forms are rewritten before the "--" test below, which would otherwise reject them
    // as unexpected arguments.
    if (arg == "-h") arg = "--help";
    if (arg == "-V") arg = "--version";
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Only the first '=' splits, so a value may contain more of them: "--data-dir=a=b" gives the
      // value "a=b".
      if (size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    } else {
      return failure("unexpected argument '" + std::string(arg) + "'");
    }
    const Flag* flag = nullptr;
    for (const Flag& f : flags()) {
      if (name == f.name) flag = &f;
    }
    if (!flag) return failure("unknown option '" + std::string(name) + "'");
    // Only noted here, not acted on, so a mistake later on the line is still reported in place of
    // the help or version text.
    if (name == "--help" || name == "--version") {
      if (inlineValue) return failure("option '" + std::string(name) + "' takes no value");
      (name == "--help" ? wantHelp : wantVersion) = true;
      continue;
    }
    std::string_view value;
    if (flag->valueName) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        value = args[++i];
      } else {
        return failure("option '" + std::string(name) + "' needs a value " + flag->valueName);
      }
    } else if (inlineValue) {
      return failure("option '" + std::string(name) + "' takes no value");
    }
    // A switch gets an empty value here and ignores it.
    if (std::string why = flag->apply(result.options, value); !why.empty()) {
      return failure("bad value '" + std::string(value) + "' for " + std::string(name) + ": " +
                     why);
    }
  }
  // Help wins when both were asked for. Returning before the --at check means "--at 5 --help"
  // still shows the help.
  if (wantHelp || wantVersion) {
    result.action = CommandLineAction::ExitOk;
    result.message = wantHelp ? helpText() : versionText();
    return result;
  }
  // Checked after the loop so that --at and --screenshot can come in either order.
  if (result.options.screenshotAt && !result.options.screenshotFile) {
    return failure("option '--at' needs --screenshot");
  }
  return result;
}

// The views point into argv; the flag handlers copy what they keep, so the result does not depend
// on args.
CommandLineResult parseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return checkNamedPaths(parseCommandLine(std::span<const std::string_view>(args)));
}

// A help, version or error result passes through untouched, so --help works even beside a wrong
// path. With the error_code overloads a failed lookup gives false instead of throwing, and is
// reported as a missing path. A folder given to --config is refused as well.
CommandLineResult checkNamedPaths(CommandLineResult parsed) {
  if (parsed.action != CommandLineAction::Run) return parsed;
  const Options& o = parsed.options;
  std::error_code ec;
  if (o.configFile && !std::filesystem::is_regular_file(*o.configFile, ec))
    return failure("option '--config': no settings file at " + o.configFile->string());
  if (o.assetsDir && !std::filesystem::is_directory(*o.assetsDir, ec))
    return failure("option '--assets': no folder at " + o.assetsDir->string());
  return parsed;
}

}  // namespace engine
