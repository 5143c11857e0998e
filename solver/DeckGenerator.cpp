/*
 * Shuffles the ids 0 to cardCount - 1 with a generator seeded from the seed, the deal number and
 * the difficulty, so the same inputs give the same order.
 */
#include "solver/DeckGenerator.h"

#include <numeric>

namespace solver {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in [0, bound) by rejection, so every order is equally likely.
std::uint64_t Below(std::uint64_t& state, std::uint64_t bound) {
    // The largest multiple of bound that fits. With bound 10, the six draws from
    // 18446744073709551610 up are redrawn, as they would favour remainders 0 to 5.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t draw;
    do {
        draw = SplitMix(state);
    } while (draw >= limit);
    return draw % bound;
}

}  // namespace

Deck DeckGenerator::DealNumber(std::uint64_t number) const {
    std::uint64_t state = seed_ * 0xD1B54A32D192ED03ull ^ number * 0x8CB92BA72F3D8DD7ull ^
                          static_cast<std::uint64_t>(variant_.difficulty);
    Deck deck;
    deck.cardIds.resize(variant_.cardCount);
    std::iota(deck.cardIds.begin(), deck.cardIds.end(), 0);
    // The bound i + 1 lets a card stay where it is.
    for (size_t i = deck.cardIds.size() - 1; i > 0; --i) std::swap(deck.cardIds[i], deck.cardIds[Below(state, i + 1)]);
    return deck;
}

}  // namespace solver
