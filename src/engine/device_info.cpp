/*
 * Answers questions about the machine: its language and region, a lasting identifier, and whether
 * a network looks available. The identifier comes from the cached id_, else from the file in the
 * data folder, else it is newly made and saved there. setDataDir clears the cache, so the next
 * request looks in the new folder.
 */
#include "engine/device_info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

bool allAlpha(std::string_view s) {
  for (char c : s) {
    // The cast matters: isalpha is undefined for negative values, which non-ASCII bytes are where
    // char is signed.
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string transformed(std::string_view s, int (*f)(int)) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(f(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// "pt_BR.UTF-8" is cut to "pt_BR" and gives "pt" and "BR". An unusable language, such as "C" or
// "POSIX" (too short, too long), returns the default parts; an unusable region only leaves the
// region out.
LocaleParts parseLocale(std::string_view value) {
  LocaleParts parts;
  // language[_REGION][.codeset][@modifier]
  value = value.substr(0, value.find_first_of(".@"));
  const size_t sep = value.find_first_of("_-");
  const std::string_view language = value.substr(0, sep);
  if (language.size() < 2 || language.size() > 3 || !allAlpha(language)) return parts;
  parts.language = transformed(language, std::tolower);
  if (sep != std::string_view::npos) {
    const std::string_view region = value.substr(sep + 1);
    if (region.size() == 2 && allAlpha(region)) parts.region = transformed(region, std::toupper);
  }
  return parts;
}

LocaleParts DeviceInfo::locale() {
  // The first variable that is not empty decides, even if it parses to nothing: with LC_ALL=C,
  // LANG is not consulted.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return parseLocale(value);
  }
  return LocaleParts{};
}

void DeviceInfo::setDataDir(std::filesystem::path dataDir) {
  dataDir_ = std::move(dataDir);
  id_.clear();
}

std::string DeviceInfo::newUuid() {
  std::random_device rd;
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 4) {
    const unsigned v = rd();
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(v >> (8 * k));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  // 32 hex digits, 4 dashes and the closing null.
  char text[37];
  std::snprintf(text, sizeof text,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

bool DeviceInfo::isUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

const std::string& DeviceInfo::uniqueIdentifier() {
  if (!id_.empty()) return id_;
  // Without a data folder nothing is written (never into the current folder): the identifier
  // lasts for this run.
  if (dataDir_.empty()) return id_ = newUuid();
  const std::filesystem::path file = dataDir_ / "device_id";
  if (auto text = readFile(file)) {
    std::string_view stored(*text);
    // The file is saved with a newline, which would fail isUuid's test for exactly 36 characters.
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
      stored.remove_suffix(1);
    if (isUuid(stored)) {
      id_ = std::string(stored);
      return id_;
    }
    log::warning("device: " + file.string() + " does not hold an identifier; making a new one");
  }
  id_ = newUuid();
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  // Written beside the real file and then renamed over it, so a run stopped halfway leaves no
  // partial device_id.
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << id_ << '\n';
    if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    log::warning("device: cannot write " + file.string() +
                 "; the identifier lasts for this run only");
  }
  return id_;
}

// Contacts no host: it looks for one running interface, loopback aside, with an IPv4 or IPv6
// address. An override, when set, is returned instead.
bool DeviceInfo::isNetworkReachable() const {
  if (reachableOverride_) return *reachableOverride_;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* a = list; a != nullptr && !reachable; a = a->ifa_next) {
    // An interface can be listed without an address, so this must come before sa_family is read.
    if (a->ifa_addr == nullptr) continue;
    const int family = a->ifa_addr->sa_family;
    const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    reachable = up && !(a->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return reachable;
}

}  // namespace engine
