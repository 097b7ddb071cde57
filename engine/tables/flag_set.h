// The two shapes a level is numbered in: a set of marks numbered from 1 (the progress flags, the
// hotspots finished, the pieces of an item taken) and a list numbered from its first number (an entry
// per item, hotspot, room or window from 1, per room frame from 2). These types keep that numbering in
// one place, so no code indexes a vector past unused first places.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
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

// Entries numbered First..First+count-1 (from 1 unless told: a level's room frames start at 2). at()
// refuses a number outside them; find() answers null there.
template <typename T, int First = 1>
class Numbered {
public:
    Numbered() = default;
    explicit Numbered(int count, const T& value = T{}) : entries_(static_cast<std::size_t>(std::max(count, 0)), value) {}
    // The entries given, numbered from First in order.
    static Numbered of(std::vector<T> entries) {
        Numbered out;
        out.entries_ = std::move(entries);
        return out;
    }

    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    static constexpr int first() { return First; }
    int last() const { return First + count() - 1; }
    bool has(int n) const { return n >= First && n <= last(); }
    T& at(int n) { return entries_.at(checked(n)); }
    const T& at(int n) const { return entries_.at(checked(n)); }
    T* find(int n) { return has(n) ? &entries_[slot(n)] : nullptr; }
    const T* find(int n) const { return has(n) ? &entries_[slot(n)] : nullptr; }

    // The next number's entry, after the last.
    void add(T entry) { entries_.push_back(std::move(entry)); }
    // Keeps the entries First..First+count-1, new ones `value`.
    void resize(int count, const T& value = T{}) { entries_.resize(static_cast<std::size_t>(std::max(count, 0)), value); }

    // The entries in order of their numbers.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const Numbered&) const = default;

private:
    static std::size_t slot(int n) { return static_cast<std::size_t>(n - First); }
    std::size_t checked(int n) const {
        if (!has(n)) throw std::out_of_range("entry " + std::to_string(n) + " of " + std::to_string(count()));
        return slot(n);
    }

    std::vector<T> entries_;
};

}  // namespace latchkey::engine
