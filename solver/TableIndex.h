#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

// Open-addressing map from a table's 64-bit hash to the search node that holds it, so that a table reached
// again by a shorter way can take that way.
class TableIndex {
public:
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

    // Room for `expected` tables before the first growth; a small index stays in the cache.
    explicit TableIndex(size_t expected = 1 << 15) : slots_(std::bit_ceil(std::max<size_t>(expected * 2, 16))) {}

    // The node already stored under the hash, or kAbsent after storing `node` under it.
    std::uint32_t FindOrInsert(std::uint64_t hash, std::uint32_t node) {
        if (hash == 0) hash = 1;
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Slot& slot = Locate(slots_, hash);
        if (slot.hash == hash) return slot.node;
        slot = Slot{hash, node};
        ++count_;
        return kAbsent;
    }

    std::uint32_t Find(std::uint64_t hash) const {
        if (hash == 0) hash = 1;
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots_[i].hash == hash) return slots_[i].node;
            if (slots_[i].hash == 0) return kAbsent;
        }
    }

    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t node = 0;
    };

    static Slot& Locate(std::vector<Slot>& slots, std::uint64_t hash) {
        size_t mask = slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots[i].hash == hash || slots[i].hash == 0) return slots[i];
        }
    }
    void Grow() {
        std::vector<Slot> bigger(slots_.size() * 2);
        for (const Slot& slot : slots_) {
            if (slot.hash != 0) Locate(bigger, slot.hash) = slot;
        }
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace solver
