#pragma once

#include <cstdint>

#include "solver/Deck.h"
#include "solver/Variant.h"

namespace solver {

// Reproducible random deck orders: deal number n of a seed is the same on every machine and every run,
// independent of the standard library, so generated catalogues and benchmark sets can be rebuilt exactly.
class DeckGenerator {
public:
    DeckGenerator(const Variant& variant, std::uint64_t seed) : variant_(variant), seed_(seed) {}

    Deck DealNumber(std::uint64_t number) const;

private:
    const Variant& variant_;
    std::uint64_t seed_;
};

}  // namespace solver
