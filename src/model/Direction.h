#pragma once
// Direction: a swipe on the board, and the index of a tile's neighbour that way.
#include <cstdint>
#include <string_view>

namespace tg {

enum class Direction : std::int32_t { Upper = 0, Left = 1, Right = 2, Lower = 3, None = 4 };

// The enumerator's name ("Upper", ...); empty for a value that is not a Direction.
constexpr std::string_view DirectionName(Direction direction) {
    switch (direction) {
        case Direction::Upper:
            return "Upper";
        case Direction::Left:
            return "Left";
        case Direction::Right:
            return "Right";
        case Direction::Lower:
            return "Lower";
        case Direction::None:
            return "None";
    }
    return {};
}

}  // namespace tg
