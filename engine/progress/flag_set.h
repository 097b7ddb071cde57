// The two shapes a level's progress is numbered in: a set of marks numbered from 1 (the progress
// flags, the hotspots finished, the pieces of an item taken) and a list numbered from 1 (an entry per
// item or per hotspot). Levels number their flags, items and hotspots from 1; these types keep that
// numbering in one place, so no code indexes a vector past an unused slot 0.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace latchkey::engine {

// Marks 1..count, each set or not. A number outside 1..count (0: "no flag") is never set, and
// raising or lowering it does nothing.
class FlagSet {
public:
    FlagSet() = default;
    explicit FlagSet(int count) : marks_(static_cast<std::size_t>(std::max(count, 0)), false) {}

    int count() const { return static_cast<int>(marks_.size()); }
    bool has(int n) const { return n >= 1 && n <= count(); }
    bool isSet(int n) const { return has(n) && marks_[slot(n)]; }
    void raise(int n) {
        if (has(n)) marks_[slot(n)] = true;
    }
    void lower(int n) {
        if (has(n)) marks_[slot(n)] = false;
    }
    // How many marks are set.
    int setCount() const { return static_cast<int>(std::count(marks_.begin(), marks_.end(), true)); }

    bool operator==(const FlagSet&) const = default;

private:
    static std::size_t slot(int n) { return static_cast<std::size_t>(n - 1); }

    std::vector<bool> marks_;
};

// Entries 1..count. at() refuses a number outside them; find() answers null there.
template <typename T>
class Numbered {
public:
    Numbered() = default;
    explicit Numbered(int count, const T& value = T{}) : entries_(static_cast<std::size_t>(std::max(count, 0)), value) {}
    // The entries 1.. of a level table, whose place 0 is unused.
    static Numbered fromTable(const std::vector<T>& table) {
        Numbered out;
        if (!table.empty()) out.entries_.assign(table.begin() + 1, table.end());
        return out;
    }

    int count() const { return static_cast<int>(entries_.size()); }
    bool has(int n) const { return n >= 1 && n <= count(); }
    T& at(int n) { return entries_.at(checked(n)); }
    const T& at(int n) const { return entries_.at(checked(n)); }
    T* find(int n) { return has(n) ? &entries_[static_cast<std::size_t>(n - 1)] : nullptr; }
    const T* find(int n) const { return has(n) ? &entries_[static_cast<std::size_t>(n - 1)] : nullptr; }

    // Entries 1..count in order.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const Numbered&) const = default;

private:
    std::size_t checked(int n) const {
        if (!has(n)) throw std::out_of_range("entry " + std::to_string(n) + " of " + std::to_string(count()));
        return static_cast<std::size_t>(n - 1);
    }

    std::vector<T> entries_;
};

}  // namespace latchkey::engine
