// Small stateless helpers every screen uses: a random number and the minutes:seconds text.
#pragma once

#include <string>

class GameCommonHelper {
public:
    /// 0..n−1 from the platform's arc4random (n ≥ 1).
    static int RamdomNumber(int n);
    /// "MM:SS" with zero-padded minutes and seconds; minutes above 99 print in full.
    static std::string stringTimeMinuteSecondFromSecondCount(int seconds);
};
