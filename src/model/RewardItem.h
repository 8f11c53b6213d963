#pragma once
// RewardItem: one granted item kind and how many, shown by the items-received panel.
#include <cstdint>

#include "model/Enums.h"

namespace tg {

struct RewardItem {
    RewardItem(Enums::ItemType itemType, std::int32_t count) : _itemType(itemType), _count(count) {}

    Enums::ItemType _itemType;
    std::int32_t _count;

    bool operator==(const RewardItem&) const = default;
};

}  // namespace tg
