#pragma once
// The program's flags. The parser never prints and never exits: it returns what to do and the
// text to show (help or version for stdout, one error line for stderr), and main acts on it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct WindowSize {
  int width = 540;
  int height = 960;
  bool operator==(const WindowSize&) const = default;
};

// Flags left unset do not override the settings file (see Settings::applyOptions).
struct Options {
  std::optional<std::filesystem::path> dataDir;     // --data-dir DIR
  std::optional<std::filesystem::path> assetsDir;   // --assets DIR
  std::optional<std::filesystem::path> configFile;  // --config FILE (default: the config folder)
  std::optional<WindowSize> window;                 // --window WxH
  std::optional<bool> fullscreen;                   // --fullscreen / --windowed
  std::optional<uint64_t> seed;                     // --seed N
  bool headless = false;                            // --headless
  bool stats = false;                               // --stats
  std::optional<double> quitAfter;                  // --quit-after SECONDS (game time)
  std::optional<std::filesystem::path> screenshotFile;  // --screenshot FILE
  std::optional<double> screenshotAt;                   // --at SECONDS (needs --screenshot)
  std::optional<int> autoplay;                          // --autoplay N (N >= 0)
  std::optional<std::string> show;  // --show levels|settings|complete (the bot's last screen)
  bool developer = false;           // --developer
  bool soak = false;                // --soak (the bot's soak moves)
  bool verbose = false;             // --verbose (the whole log on stderr too)
  std::optional<std::string> timeSourceUrl;     // --time-source URL
  std::optional<std::string> remoteConfigUrl;   // --remote-config URL
  std::optional<std::string> analyticsUrl;      // --analytics URL
  std::optional<std::string> adNetworkAddress;  // --ad-network ADDRESS
  std::optional<std::string> geolocationUrl;    // --geolocation URL
  std::optional<std::string> promoListUrl;      // --promo-list URL
};

enum class CommandLineAction { Run, ExitOk, ExitError };

struct CommandLineResult {
  Options options;
  CommandLineAction action = CommandLineAction::Run;
  // ExitOk: the help or version text for stdout. ExitError: one line for stderr, ending in a
  // hint to --help. Run: empty.
  std::string message;
  int exitCode() const { return action == CommandLineAction::ExitError ? 2 : 0; }
};

// args excludes the program name. Both "--flag value" and "--flag=value" are accepted.
CommandLineResult parseCommandLine(std::span<const std::string_view> args);
// The program's own arguments: parsed, then checkNamedPaths.
CommandLineResult parseCommandLine(int argc, const char* const* argv);
// A --config file or --assets folder that is not there is an error of the command line.
CommandLineResult checkNamedPaths(CommandLineResult parsed);

std::string helpText();
std::string versionText();

}  // namespace engine
