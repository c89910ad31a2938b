/*
 * Turns named records into JSON text and back, scrambles bytes with a key, and replaces files on
 * disk so that a crash does not leave a half-written one under the real name. Encoding and
 * scrambling are separate steps: a writer encodes first and scrambles the result, a reader does
 * the reverse. Failures come back as nullopt or false, and the file helpers leave it to the caller
 * to log them.
 */
#include "framework/save/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

namespace framework {
namespace {

using Json = nlohmann::ordered_json;

// write() may take only part of the bytes, so the loop drops what was taken and goes on. A call
// interrupted by a signal is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::filesystem::path& folder) {
  // A file name without a folder has an empty parent path, which stands for the working directory.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Not reported as a failure: the new file is already in place by then.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void scrambleBytes(std::string& bytes, std::string_view key) {
  if (key.empty()) return;
  // With a 3-byte key, byte 4 is XORed with key byte 1 (4 mod 3).
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

std::string encodeRecords(const SaveRecords& records) {
  Json keys = Json::array(), values = Json::array();
  for (const auto& [name, record] : records) {
    keys.push_back(name);
    values.push_back(record);
  }
  Json doc = Json::object();
  doc["_keys"] = std::move(keys);
  doc["_values"] = std::move(values);
  // Bytes that are not valid UTF-8 become the replacement character; the default handler would
  // throw and lose the whole save.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SaveRecords> decodeRecords(std::string_view text) {
  // Parsing without exceptions: bad text gives a discarded value, caught on the next line.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto keys = doc.find("_keys");
  const auto values = doc.find("_values");
  if (keys == doc.end() || values == doc.end() || !keys->is_array() || !values->is_array() ||
      keys->size() != values->size())
    return std::nullopt;
  SaveRecords records;
  for (size_t i = 0; i < keys->size(); ++i) {
    const Json& name = (*keys)[i];
    const Json& value = (*values)[i];
    // One wrong element rejects the whole map, so a caller never gets part of a save.
    if (!name.is_string() || !value.is_string()) return std::nullopt;
    records.emplace_back(name.get<std::string>(), value.get<std::string>());
  }
  return records;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         const std::filesystem::path* backup, std::string& error) {
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  // The data must be on disk before the rename; otherwise a power cut could leave the final name
  // on an empty or partial file.
  bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // Read before close() and remove() can overwrite errno.
  const int writeErrno = errno;
  // close() comes first in the expression so that the descriptor is released even after a failed
  // write.
  written = (::close(fd) == 0) && written;
  std::error_code ec;
  if (!written) {
    error = "cannot write " + temp.string() + ": " + std::strerror(writeErrno);
    std::filesystem::remove(temp, ec);
    return false;
  }
  // Between these two renames the file is missing and the backup holds the previous data,
  // which is exactly what a load falls back to.
  if (backup != nullptr && std::filesystem::exists(file, ec)) {
    std::filesystem::rename(file, *backup, ec);
    if (ec) {
      error = "cannot keep the backup " + backup->string() + ": " + ec.message();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "cannot move " + temp.string() + " into place: " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  syncFolder(file.parent_path());
  return true;
}

std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string aside = file.string() + ".unreadable";
    if (n > 1) aside.append("-").append(std::to_string(n));
    // A name whose state cannot be determined is skipped like a taken one.
    if (std::filesystem::exists(aside, ec) || ec) continue;
    // link() refuses an existing name, so nothing is overwritten even in a race.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      // Both names point to the same data now, so dropping the old one completes the move.
      std::filesystem::remove(file, ec);
      return aside;
    }
    // Another process took the name after the check above; try the next number.
    if (errno == EEXIST) continue;
    // A folder without hard links: a plain rename to the name just seen free.
    std::filesystem::rename(file, aside, ec);
    if (ec) return std::nullopt;
    return aside;
  }
  return std::nullopt;
}

}  // namespace framework
