// A save file's bytes as they come off the disk: unscrambled with a device key and read as the
// record map. Garbage and truncated files must be refused without a fault, and a map that
// reads must write back to the same records.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/save/save_file.h"

namespace {
constexpr std::string_view kKey = "3f1c9a2e-7b4d-4e8f-9a01-5c6d7e8f9a0b";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  framework::scrambleBytes(bytes, kKey);
  const auto records = framework::decodeRecords(bytes);
  if (!records) return 0;
  std::string again = framework::encodeRecords(*records);
  const auto reread = framework::decodeRecords(again);
  if (!reread || *reread != *records) __builtin_trap();  // a round trip must be exact
  framework::scrambleBytes(again, kKey);
  return 0;
}
