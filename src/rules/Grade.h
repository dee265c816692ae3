#pragma once

#include <cstdint>
#include <string>

namespace vellary::rules {

// The player's grade from the lifetime average: one star up to 100, two up to 150, three up to
// 200, four up to 250, five up to 300. It sets the single-player meters' speed, the computer's
// level and the stars on the records screen. 0 for an average no game can give (over 300).
inline int GradeFor(std::int32_t averageScore) {
    if (averageScore <= 100) return 1;
    if (averageScore <= 150) return 2;
    if (averageScore <= 200) return 3;
    if (averageScore <= 250) return 4;
    if (averageScore <= 300) return 5;
    return 0;
}

// The fixed star texts "★" ... "★★★★★" for grades 1-5; empty for any other grade.
inline std::string GradeStars(int grade) {
    std::string stars;
    for (int i = 0; i < grade && grade <= 5; ++i)
        stars += "\u2605";
    return stars;
}

}  // namespace vellary::rules
