#pragma once
// A component whose record the save store keeps. The store asks for the record's JSON when it
// writes and hands the stored JSON back at load time.
#include <string>

namespace framework {

class ISaveData {
 public:
  virtual ~ISaveData() = default;

  // The record as JSON text (an object), written as it is under the registration name.
  virtual std::string GetData() const = 0;
  // The stored JSON text, or an empty text when nothing is stored: build a fresh record then.
  virtual void SetData(const std::string& text) = 0;
  // After every registered component got its data.
  virtual void OnAllDataLoaded() {}

  // Set when the record changed; the store clears it once the record is safely written.
  bool DataChanged = false;
};

}  // namespace framework
