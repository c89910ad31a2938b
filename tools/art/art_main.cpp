// The art tool: draws every picture the game loads by name into the generated assets folder.
//   art --thumbnails assets/bg_thumbnail.json --out build/assets [--keep assets]
//   art --app-icon DIR NAME   (the desktop icon set, in a hicolor tree under DIR)
// Pictures: "bg/<key>" (540 x 960 backgrounds) and "thumb/<key>" for every member picture key,
// "month/<1..12>", "DailyPuzzle/photo_daily_<m>_<1..4><a|b>" and "icon/<name>". A picture an
// artist has put under the --keep folder (same name, .png or .jpg) is not drawn, so theirs is
// the one the game finds. The list of drawn names goes to art_manifest.txt, written last.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app_icon.h"
#include "canvas.h"
#include "content/level_map_manager.h"
#include "endless_art.h"
#include "icons.h"
#include "landscape.h"
#include "months.h"
#include "png_writer.h"

namespace fs = std::filesystem;

namespace {

struct Job {
  std::string name;  // resource name, without the extension
  int width, height, channels;
  std::function<void(art::Canvas&)> draw;
};

// Keys come from a data file and become file names: plain lower-case words only.
bool isPlainKey(const std::string& key) {
  return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char ch) {
    return std::islower(static_cast<unsigned char>(ch)) ||
           std::isdigit(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
  });
}

art::Col themeOf(const std::string& key) {
  if (auto colour = art::endlessColour(key)) return *colour;
  const size_t cut = key.rfind('_');
  const std::string theme = "grp_" + (cut == std::string::npos ? key : key.substr(0, cut));
  if (auto index = content::themeIndex(theme)) {
    const engine::Color c = content::themes()[*index].color;
    return {c.r, c.g, c.b, 1};
  }
  // A key of no theme still gets a picture, in a colour of its own.
  return {0.35f + 0.5f * art::hash01(static_cast<uint32_t>(key.size()), 1),
          0.35f + 0.5f * art::hash01(static_cast<uint32_t>(key[0]), 2), 0.6f, 1};
}

bool readKeys(const fs::path& file, std::vector<std::string>& keys, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("thumbnails") ||
      !doc["thumbnails"].is_array()) {
    error = file.string() + ": expected an object with a \"thumbnails\" array";
    return false;
  }
  for (const auto& entry : doc["thumbnails"]) {
    if (!entry.is_string() || !isPlainKey(entry.get<std::string>())) {
      std::fprintf(stderr, "art: skipping picture key %s (not a plain name)\n",
                   entry.dump().c_str());
      continue;
    }
    std::string key = entry.get<std::string>();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
  }
  return true;
}

std::vector<Job> allJobs(const std::vector<std::string>& keys) {
  std::vector<Job> jobs;
  for (const std::string& key : keys) {
    const art::LandscapeStyle style = art::styleFor(key, themeOf(key));
    jobs.push_back(
        {"bg/" + key, 540, 960, 3, [style](art::Canvas& c) { art::drawLandscape(c, style); }});
    jobs.push_back({"thumb/" + key, 200, 200, 4, [style](art::Canvas& c) {
                      art::drawLandscape(c, style, 0.6f, 1.0f);
                      // A rounded tile, as the level list shows it.
                      const art::Sdf tile = art::roundBox(100, 100, 99, 99, 26);
                      for (int y = 0; y < c.height(); ++y)
                        for (int x = 0; x < c.width(); ++x)
                          c.at(x, y).a *= art::clamp01(0.5f - tile(static_cast<float>(x) + 0.5f,
                                                                   static_cast<float>(y) + 0.5f));
                    }});
  }
  for (int m = 1; m <= 12; ++m) {
    jobs.push_back(
        {"month/" + std::to_string(m), 200, 200, 4, [m](art::Canvas& c) { art::drawMonth(c, m); }});
    for (int item = 1; item <= 4; ++item)
      for (bool silhouette : {true, false}) {
        const std::string name = "DailyPuzzle/photo_daily_" + std::to_string(m) + "_" +
                                 std::to_string(item) + (silhouette ? "a" : "b");
        jobs.push_back({name, 240, 240, 4, [m, item, silhouette](art::Canvas& c) {
                          art::drawDailyPicture(c, m, item, silhouette);
                        }});
      }
  }
  for (const std::string& icon : art::iconNames())
    jobs.push_back(
        {"icon/" + icon, 128, 128, 4, [icon](art::Canvas& c) { art::drawIcon(c, icon); }});
  return jobs;
}

bool artistHasIt(const fs::path& keep, const std::string& name) {
  if (keep.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(keep / (name + ".png"), ec) ||
         fs::is_regular_file(keep / (name + ".jpg"), ec);
}

int usage() {
  std::fprintf(stderr, "usage: art --thumbnails FILE --out DIR [--keep DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--app-icon")
    return art::writeAppIcons(argv[2], argv[3]);
  fs::path thumbnails, out, keep;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--thumbnails")
      thumbnails = argv[++i];
    else if (arg == "--out")
      out = argv[++i];
    else if (arg == "--keep")
      keep = argv[++i];
    else
      return usage();
  }
  if (thumbnails.empty() || out.empty()) return usage();

  std::vector<std::string> keys;
  std::string error;
  if (!readKeys(thumbnails, keys, error)) {
    std::fprintf(stderr, "art: %s\n", error.c_str());
    return 1;
  }
  for (std::string& key : art::endlessPictureKeys())
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
  std::vector<Job> jobs = allJobs(keys);
  std::erase_if(jobs, [&](const Job& j) {
    if (!artistHasIt(keep, j.name)) return false;
    std::error_code ec;
    fs::remove(out / (j.name + ".png"), ec);  // an older drawn copy would hide the artist's
    return true;
  });

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex logMutex;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      art::Canvas canvas(job.width, job.height);
      job.draw(canvas);
      if (!art::writePng(out / (job.name + ".png"), job.width, job.height, job.channels,
                         canvas.bytes(job.channels))) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "art: cannot write %s\n", (out / (job.name + ".png")).c_str());
        failed = true;
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  if (failed) return 1;

  std::ofstream manifest(out / "art_manifest.txt", std::ios::trunc);
  for (const Job& job : jobs) manifest << job.name << '\n';
  if (!manifest) {
    std::fprintf(stderr, "art: cannot write the manifest\n");
    return 1;
  }
  std::printf("art: %zu pictures in %s\n", jobs.size(), out.c_str());
  return 0;
}
