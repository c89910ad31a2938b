/*
 * Reads the settings from JSON, lays command-line options over them and writes them back.
 * loadSettings() gives the usual order: file first, options second, so an option wins over the
 * file. Reading is forgiving: a missing key keeps its default silently, while a value of the wrong
 * kind or out of range is logged and costs that one setting. Both ways of saving, the whole object
 * or a single switch, end in writeWhole(), which replaces the file in one step.
 */
#include "engine/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/resources.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

void warn(std::string_view source, const std::string& what) {
  log::warning(std::string(source) + ": " + what + "; using the default");
}

// The caller passes in the default through out, which changes only when the key holds text. A null
// counts as the wrong kind and is warned about, unlike a missing key.
void readText(const Json& doc, const char* key, std::string& out, std::string_view source) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    warn(source, std::string("'") + key + "' should be text");
}

void readBool(const Json& doc, const char* key, bool& out, std::string_view source) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_boolean())
    out = it->get<bool>();
  else
    warn(source, std::string("'") + key + "' should be true or false");
}

// Both limits are included. A number written with a fraction, such as 800.0, is not an integer to
// the JSON library and is refused.
void readInt(const Json& doc, const char* key, int lo, int hi, int& out, std::string_view source) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_number_integer() && it->get<int64_t>() >= lo && it->get<int64_t>() <= hi) {
    out = static_cast<int>(it->get<int64_t>());
  } else {
    warn(source, std::string("'") + key + "' should be a whole number from " + std::to_string(lo) +
                     " to " + std::to_string(hi));
  }
}

// The JSON reader refuses a whole document for one number beyond the range of a double
// (1e999). Such a number is read as null instead, so only its own setting falls back.
std::string nullOverflowingNumbers(std::string_view json) {
  // {"uiScale": 1e999} comes out as {"uiScale": null}. Everything else is copied byte for byte,
  // including digits inside strings, which is why the loop tracks quotes.
  std::string out;
  out.reserve(json.size());
  bool inString = false, escaped = false;
  for (size_t i = 0; i < json.size();) {
    const char c = json[i];
    const bool startsNumber = c == '-' || (c >= '0' && c <= '9');
    if (inString || !startsNumber) {
      if (inString && escaped)
        escaped = false;
      else if (inString && c == '\\')
        escaped = true;
      else if (c == '"')
        inString = !inString;
      out += c;
      ++i;
      continue;
    }
    size_t end = i + 1;
    // strchr also finds the terminating zero of its list, so a zero byte in the input needs its
    // own test to end the number.
    while (end < json.size() && std::strchr("0123456789.eE+-", json[end]) && json[end] != '\0')
      ++end;
    const std::string token(json.substr(i, end - i));
    // strtod needs a terminated string, hence the token copy. It returns infinity on overflow; a
    // number too small to hold gives about zero and is copied unchanged.
    out += std::isinf(std::strtod(token.c_str(), nullptr)) ? "null" : token;
    i = end;
  }
  return out;
}

}  // namespace

std::filesystem::path Settings::defaultFile() { return Paths::configDir() / "settings.json"; }

Settings Settings::parse(std::string_view json, std::string_view source) {
  Settings s;
  const std::string text = nullOverflowingNumbers(json);
  // With exceptions off, malformed text gives a discarded value, which the next test turns into
  // the defaults.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::warning(std::string(source) + ": not a JSON object; using the default settings");
    return s;
  }
  readText(doc, "timeSourceUrl", s.timeSourceUrl, source);
  readText(doc, "remoteConfigUrl", s.remoteConfigUrl, source);
  readText(doc, "analyticsUrl", s.analyticsUrl, source);
  readText(doc, "adNetworkAddress", s.adNetworkAddress, source);
  readText(doc, "geolocationUrl", s.geolocationUrl, source);
  readText(doc, "promoListUrl", s.promoListUrl, source);
  readText(doc, "storePageUrl", s.storePageUrl, source);
  readText(doc, "moreGamesUrl", s.moreGamesUrl, source);
  readText(doc, "privacyPolicyUrl", s.privacyPolicyUrl, source);
  readBool(doc, "analyticsEnabled", s.analyticsEnabled, source);
  readText(doc, "attributionDevKey", s.attributionDevKey, source);
  readText(doc, "attributionAppId", s.attributionAppId, source);
  // Read through a string because readText() cannot fill a path. A missing key leaves it empty,
  // which resolvedDataDir() takes as the standard data folder.
  std::string dataDir;
  readText(doc, "dataDir", dataDir, source);
  s.dataDir = dataDir;
  std::string wordnetDir;
  readText(doc, "wordnetDir", wordnetDir, source);
  s.wordnetDir = wordnetDir;
  readInt(doc, "windowWidth", 100, 16384, s.window.width, source);
  readInt(doc, "windowHeight", 100, 16384, s.window.height, source);
  readBool(doc, "fullscreen", s.fullscreen, source);
  readBool(doc, "developerMode", s.developerMode, source);
  readBool(doc, "adsEnabled", s.adsEnabled, source);
  if (auto it = doc.find("uiScale"); it != doc.end()) {
    // Anything but a number becomes NAN, so the one range test below refuses wrong kinds and wrong
    // values alike.
    double scale = it->is_number() ? it->get<double>() : NAN;
    if (std::isfinite(scale) && scale >= 0.5 && scale <= 3.0)
      s.uiScale = static_cast<float>(scale);
    else
      warn(source, "'uiScale' should be a number from 0.5 to 3");
  }
  return s;
}

// A missing file is normal, as on a first start, and gives the defaults without a warning; a file
// that exists but cannot be read is logged.
Settings Settings::load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Settings{};
  auto text = readFile(file);
  if (!text) {
    log::warning("cannot read " + file.string() + "; using the default settings");
    return Settings{};
  }
  return parse(*text, file.string());
}

// Keys appear in the file in the order they are set here, since the ordered JSON type keeps
// insertion order. Some texts are left out when empty, and parse() then keeps their defaults.
std::string Settings::toJson() const {
  Json doc = Json::object();
  doc["timeSourceUrl"] = timeSourceUrl;
  doc["remoteConfigUrl"] = remoteConfigUrl;
  doc["analyticsUrl"] = analyticsUrl;
  doc["adNetworkAddress"] = adNetworkAddress;
  doc["geolocationUrl"] = geolocationUrl;
  doc["promoListUrl"] = promoListUrl;
  if (!storePageUrl.empty()) doc["storePageUrl"] = storePageUrl;
  if (!moreGamesUrl.empty()) doc["moreGamesUrl"] = moreGamesUrl;
  if (!privacyPolicyUrl.empty()) doc["privacyPolicyUrl"] = privacyPolicyUrl;
  doc["analyticsEnabled"] = analyticsEnabled;
  if (!attributionDevKey.empty()) doc["attributionDevKey"] = attributionDevKey;
  if (!attributionAppId.empty()) doc["attributionAppId"] = attributionAppId;
  doc["dataDir"] = dataDir.string();
  if (!wordnetDir.empty()) doc["wordnetDir"] = wordnetDir.string();
  doc["windowWidth"] = window.width;
  doc["windowHeight"] = window.height;
  doc["fullscreen"] = fullscreen;
  // The float is widened to a double, so 1.1 is written as 1.100000023841858; it reads back as the
  // same float.
  doc["uiScale"] = uiScale;
  doc["developerMode"] = developerMode;
  doc["adsEnabled"] = adsEnabled;
  return doc.dump(2) + "\n";
}

namespace {

// Written beside the file and renamed, so a crash mid-write never leaves half a file.
bool writeWhole(const std::filesystem::path& file, const std::string& text) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file sits in the same folder, settings.json.tmp beside settings.json, because a
  // rename cannot cross file systems.
  const auto temp = std::filesystem::path(file.string() + ".tmp");
  {
    // The inner block closes the stream before the file is renamed. A failed open needs no test of
    // its own: the stream stays in its failed state and flush() reports it.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      log::warning("cannot write " + temp.string());
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The file may hold the attribution key: a rewrite keeps it as private as the player made it.
  const auto old = std::filesystem::status(file, ec);
  // On a first save there is no old file to copy permissions from, and the new one keeps those it
  // was created with.
  if (!ec && std::filesystem::exists(old))
    std::filesystem::permissions(temp, old.permissions(), ec);
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    log::warning("cannot write " + file.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

// Changes one key in the file's own JSON instead of saving a Settings object, so unknown keys
// survive and values from command-line options are not written along.
bool saveSwitch(const std::filesystem::path& file, std::string_view key, bool value) {
  Json doc = Json::object();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    const auto text = readFile(file);
    if (text) doc = Json::parse(text->begin(), text->end(), nullptr, /*allow_exceptions=*/false);
    if (!text || doc.is_discarded() || !doc.is_object()) {
      log::warning(file.string() + " is not a settings object; '" + std::string(key) +
                   "' was not saved");
      // A file that cannot be understood is left as it is; writing here would replace all its
      // contents with this one key.
      return false;
    }
  }
  // An existing key keeps its place in the file and a new one goes to the end.
  doc[std::string(key)] = value;
  return writeWhole(file, doc.dump(2) + "\n");
}

// Writes the object as it stands, including whatever applyOptions() has put into it.
bool Settings::save(const std::filesystem::path& file) const { return writeWhole(file, toJson()); }

// Options that were not given leave the setting alone. The developer option can turn the mode on
// but not off, so a true in the file stays true.
void Settings::applyOptions(const Options& o) {
  if (o.timeSourceUrl) timeSourceUrl = *o.timeSourceUrl;
  if (o.remoteConfigUrl) remoteConfigUrl = *o.remoteConfigUrl;
  if (o.analyticsUrl) analyticsUrl = *o.analyticsUrl;
  if (o.adNetworkAddress) adNetworkAddress = *o.adNetworkAddress;
  if (o.geolocationUrl) geolocationUrl = *o.geolocationUrl;
  if (o.promoListUrl) promoListUrl = *o.promoListUrl;
  if (o.dataDir) dataDir = *o.dataDir;
  if (o.window) window = *o.window;
  if (o.fullscreen) fullscreen = *o.fullscreen;
  if (o.developer) developerMode = true;
}

// A configured folder is created on demand. If that fails the path is still returned after the
// warning, so the caller meets the error when it uses the folder.
std::filesystem::path Settings::resolvedDataDir() const {
  if (dataDir.empty()) return Paths::dataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) log::warning("cannot create folder " + dataDir.string() + ": " + ec.message());
  return dataDir;
}

Settings loadSettings(const Options& options) {
  Settings settings =
      Settings::load(options.configFile ? *options.configFile : Settings::defaultFile());
  settings.applyOptions(options);
  return settings;
}

}  // namespace engine
