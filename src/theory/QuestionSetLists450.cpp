/*
 * Computes the B and C lists of the 450 bank as number sequences with a fixed step, plus a few
 * fixed exceptions, and joins them into one id text. Readers of that text find a set by position,
 * so all 15 sets must keep exactly 30 numbers.
 */
#include "theory/QuestionSetLists450.h"

#include <cstdio>

namespace questionlists450 {

namespace {
constexpr int kSets = 15;
constexpr int kPerSet = 30;

std::string joinSets(std::vector<int> (*setOf)(int)) {
    std::string text;
    for (int n = 0; n < kSets; ++n) {
        for (int number : setOf(n)) {
            if (!text.empty()) text += ',';
            text += idForNumber(number);
        }
    }
    return text;
}
}  // namespace

std::string idForNumber(int number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "B-%04d", number);
    return buffer;
}

std::vector<int> setOfB(int n) {
    if (n < 0 || n >= kSets) return {};
    // Over the 15 sets `r` takes each value from 1 to 15 once. Set 3 starts at 4, and set 14 runs
    // from 15 to 15 + 15 × 29 = 450.
    const int r = n == 0 ? 3 : n == 1 ? 1 : n == 2 ? 2 : n + 1;
    std::vector<int> set;
    for (int i = 0; i < kPerSet; ++i) set.push_back(r + 15 * i);
    if (n == 1) {
        // The plain sequence would have 16 and 166 in these two places.
        set[1] = 13;
        set[11] = 116;
    }
    if (n >= 9) set[1] = r + 16;
    return set;
}

std::vector<int> setOfC(int n) {
    if (n < 0 || n >= kSets) return {};
    if (n == 14) {
        return {5,   75,  87,  63,  56,  29,  38,  110, 134, 146, 181, 211, 257, 258, 265,
                270, 274, 282, 288, 293, 298, 362, 371, 384, 399, 387, 373, 368, 419, 361};
    }
    const bool early = n <= 4;
    const int head = early ? 11 : 10;
    // The start values make both forms end at n + 437: 185 + 14 × 18 and 171 + 14 × 19 are both
    // 437. Set 13 thus ends at 450.
    const int tailStart = early ? 185 : 171;
    std::vector<int> set;
    for (int i = 0; i < head; ++i) set.push_back(n + 1 + 14 * i);
    for (int i = 0; i < kPerSet - head; ++i) set.push_back(n + tailStart + 14 * i);
    return set;
}

std::string buildListB() { return joinSets(&setOfB); }
std::string buildListC() { return joinSets(&setOfC); }

}  // namespace questionlists450
