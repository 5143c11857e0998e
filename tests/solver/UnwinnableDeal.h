#pragma once

namespace testdeals {

// A two-suit 48-card deal with no win at all.
inline constexpr const char* kUnwinnableZandor2 =
    "3,12,39,21,27,35,36,20,16,33,0,9,23,47,7,28,4,29,30,18,11,5,40,14,22,24,34,13,6,41,44,26,46,25,1,37,17,19,45,"
    "32,43,31,38,2,8,42,15,10";

}  // namespace testdeals
