#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

// Open-addressing set of table hashes; a 64-bit hash makes a false "seen" vanishingly rare, and a solution is
// replayed afterwards anyway.
class HashSet {
public:
    HashSet() : slots_(1 << 16, 0) {}

    // False when the hash was already in the set.
    bool Insert(std::uint64_t hash) {
        if (hash == 0) hash = 1;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        if (!Place(slots_, hash)) return false;
        ++count_;
        return true;
    }

    // Starts loading the slot a later Insert of the hash looks at first.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

private:
    static bool Place(std::vector<std::uint64_t>& slots, std::uint64_t hash) {
        size_t mask = slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots[i] == hash) return false;
            if (slots[i] == 0) {
                slots[i] = hash;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<std::uint64_t> bigger(slots_.size() * 2, 0);
        for (std::uint64_t hash : slots_) {
            if (hash != 0) Place(bigger, hash);
        }
        slots_.swap(bigger);
    }

    std::vector<std::uint64_t> slots_;
    size_t count_ = 0;
};

}  // namespace solver
