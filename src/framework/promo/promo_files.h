#pragma once
// Where downloaded promotion files live: a folder of their own inside the save folder, each
// file named by the decimal text of a 32-bit FNV-1a hash of the address's base name and its
// extension ("mp4" for the video, "api" for the picture). Only these hashed names ever become
// paths; nothing of an outside address reaches the file system.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// The last path segment of an http or https address, without query or fragment, cut at its
// first "."; nullopt for any other scheme or an address without a file name.
std::optional<std::string> promoBaseName(std::string_view url);

// FNV-1a: the same value for a name in every run and on every machine.
uint32_t promoNameHash(std::string_view baseName);

// "<hash>.<extension>"
std::string promoCachedName(std::string_view baseName, std::string_view extension);

}  // namespace framework
