#pragma once
// The save store: records of registered components kept in a mandatory and an optional file
// in the save folder, each with a "_" backup beside it. A file is written only when one of its
// records changed, and then with every record of that file.
//
// A file that cannot be read back (damaged, truncated, or scrambled with another device's
// identifier) falls back to its backup; when neither can be read the unreadable files are kept
// aside under ".unreadable" names, never overwritten, and the entries start fresh.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/save/save_data.h"

namespace framework {

class SaveGameManager {
 public:
  static constexpr const char* MANDATORY_SAVE_NAME = "mwovjtpamcjaytifnhyqlbprths";
  static constexpr const char* OPTIONAL_SAVE_NAME = "nalgowuthvnapqyewngoapwvz";
  static constexpr const char* kBackupPrefix = "_";

  // `deviceKey` scrambles the files: the device's unique identifier as the engine reports it.
  SaveGameManager(std::filesystem::path saveFolder, std::string deviceKey);
  // The save store of this device: the key is DeviceInfo's unique identifier, kept in
  // saveFolder/device_id (DeviceInfo is pointed there).
  static SaveGameManager forDevice(std::filesystem::path saveFolder);

  // Adds, or replaces in place, the entry under `name`. The store does not own `data`. A
  // component that goes registers null in its place: its record keeps the text last loaded or
  // written, so the next write of the file does not lose it.
  void RegisterMandatoryData(std::string name, ISaveData* data);
  void RegisterOptionalData(std::string name, ISaveData* data);

  void Save(bool mandatory, bool optional, bool hasBackup);
  void Load(bool mandatory, bool optional, bool notification);

  // The file and its backup. Returns true.
  bool DeleteSave(std::string_view fileName);
  // Both files with their backups; both registrations are forgotten.
  void DeleteAll();

  bool SaveToFile(std::string_view fileName, std::string bytes, bool hasBackup);
  bool LoadFromFile(std::string_view fileName, std::string& bytes, bool hasBackup);
  void SimpleEncrypt(std::string& bytes) const;

  const std::filesystem::path& saveFolder() const { return folder_; }
  std::filesystem::path pathOf(std::string_view fileName) const;
  std::filesystem::path backupPathOf(std::string_view fileName) const;  // "_" + name

 private:
  struct Entry {
    std::string name;
    ISaveData* data = nullptr;
    std::string kept;  // the record's text as last loaded or written
  };
  using Entries = std::vector<Entry>;
  static void registerIn(Entries& entries, std::string name, ISaveData* data);
  void saveEntries(Entries& entries, const char* fileName, bool hasBackup);
  void loadEntries(Entries& entries, const char* fileName);

  std::filesystem::path folder_;
  std::string key_;
  // A failed write is retried every frame: only the first failure of a spell is logged.
  bool writeFailing_ = false;
  Entries mMandatory;
  Entries mOptional;
};

}  // namespace framework
