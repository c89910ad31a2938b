// Summarises the analytics events a player's game recorded. With no argument it reads the
// event log in the state folder (~/.local/state/crosswheel/analytics); otherwise each argument
// is an events file or a folder holding them. Prints the report on stdout; exits 2 on bad
// usage or when there is nothing to read.
//   eventsummary [FILE|FOLDER ...]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/paths.h"
#include "event_summary.h"

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("usage: eventsummary [FILE|FOLDER ...]\n");
      return 0;
    }
    if (arg.starts_with("-")) {
      std::fprintf(stderr,
                   "eventsummary: unknown option %s (usage: eventsummary [FILE|FOLDER ...])\n",
                   arg.c_str());
      return 2;
    }
    inputs.emplace_back(arg);
  }
  if (inputs.empty()) inputs.push_back(engine::Paths::stateDir() / "analytics");

  EventSummary summary;
  for (const auto& input : inputs) {
    std::error_code ec;
    const auto files = std::filesystem::is_directory(input, ec) ? EventSummary::filesIn(input)
                                                                : std::vector{input};
    for (const auto& file : files) {
      if (!summary.addFile(file))
        std::fprintf(stderr, "eventsummary: cannot read %s\n", file.c_str());
    }
  }
  if (summary.files == 0) {
    std::fprintf(stderr, "eventsummary: no events file found\n");
    return 2;
  }
  for (const auto& line : summary.lines()) std::printf("%s\n", line.c_str());
  return 0;
}
