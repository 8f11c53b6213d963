#pragma once
// Bytes: a serialized record, as it is encoded for the store and the backup server.
#include <cstdint>
#include <vector>

namespace tg {

using Bytes = std::vector<std::uint8_t>;

}  // namespace tg
