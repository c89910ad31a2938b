#pragma once
// Compresses a request body in the gzip format (RFC 1952) with zlib.
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// nullopt when zlib fails (the caller then sends the body as it is).
std::optional<std::string> gzipCompress(std::string_view data);

}  // namespace sdk
