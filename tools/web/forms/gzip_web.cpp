// Without zlib the web build sends batches as they are.
#include "sdk/analytics/gzip.h"

namespace sdk {

std::optional<std::string> gzipCompress(std::string_view) { return std::nullopt; }

}  // namespace sdk
