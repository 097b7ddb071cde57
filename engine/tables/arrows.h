// The four arrows of a room frame: right and left lead to other rooms, up scrolls the panel, down
// leaves a close-up. A room's arrows shown and where they lead are a value per arrow.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace latchkey::engine {

enum class Arrow { Right, Left, Up, Down };

// The arrows in the order the level's page, the sheet and the save slot list them.
inline constexpr std::array<Arrow, 4> kAllArrows{Arrow::Right, Arrow::Left, Arrow::Up, Arrow::Down};

// 1..4 in the order of kAllArrows: how an arrow's clip and the table check's faults number it.
constexpr int arrowNumber(Arrow a) { return static_cast<int>(a) + 1; }

// A value for each of the four arrows.
template <typename T>
struct ArrowRow {
    std::array<T, 4> values{};

    T& operator[](Arrow a) { return values[static_cast<std::size_t>(a)]; }
    const T& operator[](Arrow a) const { return values[static_cast<std::size_t>(a)]; }

    bool operator==(const ArrowRow&) const = default;
};

using ButtonRow = ArrowRow<int>;                  // 1 where the arrow shows
using ButtonLabelRow = ArrowRow<std::string>;     // the room label it leads to; "" where it leads nowhere

}  // namespace latchkey::engine
