// A reference into a level's progress: a numbered progress flag, or one piece of an item. Tables,
// completion conditions and scene scripts all name flags this way.
#pragma once

namespace latchkey::engine {

// Progress flag `number`, or piece `piece` of item `number`.
struct FlagRef {
    enum class Kind { Flag, Item };
    Kind kind = Kind::Flag;
    int number = 0;
    int piece = 1;

    static FlagRef flag(int f) { return {Kind::Flag, f, 1}; }
    static FlagRef item(int i, int p = 1) { return {Kind::Item, i, p}; }
};

}  // namespace latchkey::engine
