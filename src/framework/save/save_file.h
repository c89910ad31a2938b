#pragma once
// The bytes of one save file: the record map as {"_keys": [...], "_values": [...]} (two
// parallel arrays in registration order, each value the record's own JSON as a string), UTF-8,
// XORed with the device key. Writing goes through a temporary file that is flushed to disk
// before it is renamed over the old one, so a kill leaves either the old or the new file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

using SaveRecords = std::vector<std::pair<std::string, std::string>>;  // name, record JSON

// Byte i is XORed with byte (i mod k) of the key; the same call undoes it. An empty key leaves
// the bytes as they are (there is nothing to XOR with).
void scrambleBytes(std::string& bytes, std::string_view key);

std::string encodeRecords(const SaveRecords& records);
// nullopt when the text is not a record map of that shape (garbage, truncated, another key).
std::optional<SaveRecords> decodeRecords(std::string_view text);

// Writes bytes to file through file + ".tmp", fsynced, then renamed into place. With a backup
// path, the old file (when there is one) becomes the backup in the same step; a missing file
// leaves an existing backup alone. False (nothing replaced) on any failure; `error` says why.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         const std::filesystem::path* backup, std::string& error);

// Moves an unreadable file out of the way without ever overwriting anything: file +
// ".unreadable", then ".unreadable-2", ... Returns the new path, or nullopt when it stays.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file);

}  // namespace framework
