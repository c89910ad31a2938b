/*
 * Keeps named component records in two files, each scrambled with the device key. Saving gathers
 * the text of a file's entries, encodes and scrambles it and writes it through a temporary file;
 * loading undoes those steps, falls back to the backup and hands each live component its text.
 * Entries also keep that text themselves, so a record survives while its component is gone. Names
 * have to be registered before Load, since only registered names are looked up in the file.
 */
#include "framework/save/save_game_manager.h"

#include <optional>
#include <system_error>

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "framework/save/save_file.h"

namespace framework {
namespace {

// The file's bytes unscrambled and decoded, or nullopt when it is missing or unreadable;
// `present` tells the two apart.
std::optional<SaveRecords> readRecords(const std::filesystem::path& file, std::string_view key,
                                       bool& present) {
  std::error_code ec;
  // A check that fails counts as missing. The flag is settled before the read, so a file that
  // exists but cannot be opened is still reported as unreadable.
  present = std::filesystem::exists(file, ec);
  if (!present) return std::nullopt;
  std::optional<std::string> bytes = engine::readFile(file);
  if (!bytes) return std::nullopt;
  scrambleBytes(*bytes, key);
  return decodeRecords(*bytes);
}

}  // namespace

SaveGameManager::SaveGameManager(std::filesystem::path saveFolder, std::string deviceKey)
    : folder_(std::move(saveFolder)), key_(std::move(deviceKey)) {
  if (key_.empty()) engine::log::warning("save: no device identifier; files are not scrambled");
}

SaveGameManager SaveGameManager::forDevice(std::filesystem::path saveFolder) {
  // The identifier lives beside the saves it scrambles, never in whatever folder we run from.
  engine::DeviceInfo& device = engine::current().device;
  // Has to come before uniqueIdentifier, which uses this folder, and before the next line moves
  // saveFolder away.
  device.setDataDir(saveFolder);
  return SaveGameManager(std::move(saveFolder), device.uniqueIdentifier());
}

std::filesystem::path SaveGameManager::pathOf(std::string_view fileName) const {
  return folder_ / std::string(fileName);
}

std::filesystem::path SaveGameManager::backupPathOf(std::string_view fileName) const {
  return folder_ / std::string(kBackupPrefix).append(fileName);
}

void SaveGameManager::registerIn(Entries& entries, std::string name, ISaveData* data) {
  for (auto& entry : entries) {
    if (entry.name == name) {
      // Only the pointer changes: the entry keeps its place in the file and its kept text, which
      // is what gets written while data is null.
      entry.data = data;
      return;
    }
  }
  entries.push_back({std::move(name), data, {}});
}

void SaveGameManager::RegisterMandatoryData(std::string name, ISaveData* data) {
  registerIn(mMandatory, std::move(name), data);
}

void SaveGameManager::RegisterOptionalData(std::string name, ISaveData* data) {
  registerIn(mOptional, std::move(name), data);
}

void SaveGameManager::SimpleEncrypt(std::string& bytes) const { scrambleBytes(bytes, key_); }

void SaveGameManager::Save(bool mandatory, bool optional, bool hasBackup) {
  if (mandatory) saveEntries(mMandatory, MANDATORY_SAVE_NAME, hasBackup);
  if (optional) saveEntries(mOptional, OPTIONAL_SAVE_NAME, hasBackup);
}

void SaveGameManager::saveEntries(Entries& entries, const char* fileName, bool hasBackup) {
  bool changed = false;
  // Entries without a component never count as changed; they are carried along when a live one
  // triggers the write.
  for (const auto& entry : entries) changed = changed || (entry.data && entry.data->DataChanged);
  if (!changed) return;
  SaveRecords records;
  for (const Entry& entry : entries) {
    if (entry.data)
      records.emplace_back(entry.name, entry.data->GetData());
    else if (!entry.kept.empty())
      records.emplace_back(entry.name, entry.kept);
  }
  // The flags stay up when the write fails, so the next save tries again.
  if (!SaveToFile(fileName, encodeRecords(records), hasBackup)) return;
  // Walks the entries with the same skip rule as the loop that filled records, so i stays in step.
  // With A live, B null and empty, and C null with kept text, records holds A and C: A takes index
  // 0, B is passed over, C takes index 1. Changing one condition without the other would mix up
  // the texts.
  size_t i = 0;
  for (Entry& entry : entries) {
    if (!entry.data && entry.kept.empty()) continue;
    entry.kept = records[i++].second;
    if (entry.data) entry.data->DataChanged = false;
  }
}

bool SaveGameManager::SaveToFile(std::string_view fileName, std::string bytes, bool hasBackup) {
  std::error_code ec;
  // The result is not looked at here: if the folder is still missing, the write below fails and
  // reports it.
  std::filesystem::create_directories(folder_, ec);
  SimpleEncrypt(bytes);
  const std::filesystem::path backup = backupPathOf(fileName);
  std::string error;
  if (!writeFileAtomically(pathOf(fileName), bytes, hasBackup ? &backup : nullptr, error)) {
    if (!writeFailing_) engine::log::error("save: " + error);
    writeFailing_ = true;
    return false;
  }
  if (writeFailing_) engine::log::plain("save: the store is written again");
  writeFailing_ = false;
  return true;
}

bool SaveGameManager::LoadFromFile(std::string_view fileName, std::string& bytes, bool hasBackup) {
  std::error_code ec;
  std::filesystem::path file = pathOf(fileName);
  // The backup stands in only for a missing file, not for a damaged one. Nothing is decoded here,
  // so true means read, not valid.
  if (!std::filesystem::exists(file, ec) && hasBackup) file = backupPathOf(fileName);
  std::optional<std::string> read = engine::readFile(file);
  if (!read) return false;
  SimpleEncrypt(*read);
  bytes = std::move(*read);
  return true;
}

void SaveGameManager::loadEntries(Entries& entries, const char* fileName) {
  const std::filesystem::path file = pathOf(fileName);
  const std::filesystem::path backup = backupPathOf(fileName);
  bool filePresent = false, backupPresent = false;
  std::optional<SaveRecords> records = readRecords(file, key_, filePresent);
  const bool fileUnreadable = filePresent && !records;
  bool backupUnreadable = false;
  if (!records) {
    records = readRecords(backup, key_, backupPresent);
    backupUnreadable = backupPresent && !records;
  }
  if (fileUnreadable) {
    // Set aside before the next save could turn it into the backup, or drop it.
    std::string line = "save: " + file.string() + " cannot be read";
    if (auto aside = keepAside(file)) line += "; kept as " + aside->filename().string();
    if (backupUnreadable) {
      if (auto aside = keepAside(backup)) line += " and " + aside->filename().string();
    }
    line += records ? "; the backup is used" : "; starting fresh";
    engine::log::warning(line);
  } else if (backupUnreadable) {
    std::string line = "save: " + backup.string() + " cannot be read";
    if (auto aside = keepAside(backup)) line += "; kept as " + aside->filename().string();
    engine::log::warning(line + "; starting fresh");
  }
  for (Entry& entry : entries) {
    std::string text;
    if (records) {
      for (const auto& [storedName, storedText] : *records) {
        // With a duplicate name the last stored one wins. A name that is not found leaves text
        // empty, which tells SetData to build a fresh record.
        if (storedName == entry.name) text = storedText;
      }
    }
    entry.kept = text;
    if (entry.data) entry.data->SetData(text);
  }
}

void SaveGameManager::Load(bool mandatory, bool optional, bool notification) {
  if (mandatory) loadEntries(mMandatory, MANDATORY_SAVE_NAME);
  if (optional) loadEntries(mOptional, OPTIONAL_SAVE_NAME);
  // Notifications wait until every requested file is loaded, so OnAllDataLoaded can rely on
  // records from either.
  if (!notification) return;
  if (mandatory) {
    for (auto& entry : mMandatory) {
      if (entry.data) entry.data->OnAllDataLoaded();
    }
  }
  if (optional) {
    for (auto& entry : mOptional) {
      if (entry.data) entry.data->OnAllDataLoaded();
    }
  }
}

bool SaveGameManager::DeleteSave(std::string_view fileName) {
  std::error_code ec;
  std::filesystem::remove(pathOf(fileName), ec);
  std::filesystem::remove(backupPathOf(fileName), ec);
  return true;
}

void SaveGameManager::DeleteAll() {
  DeleteSave(MANDATORY_SAVE_NAME);
  DeleteSave(OPTIONAL_SAVE_NAME);
  // With the entries gone, a later Save finds nothing changed and cannot write the deleted records
  // back.
  mMandatory.clear();
  mOptional.clear();
}

}  // namespace framework
