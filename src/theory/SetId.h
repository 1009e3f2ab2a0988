// Set-id arithmetic: setId = bankBase + classOffset + set number from 0.
#pragma once

namespace setid {

inline constexpr int kBankBase450 = 0;
inline constexpr int kBankBase600 = 1000;

inline constexpr bool isBank600(int setId) { return setId >= 1000; }
inline constexpr int bankBase(int setId) { return isBank600(setId) ? kBankBase600 : kBankBase450; }
inline constexpr int setNumber(int setId) { return (setId < 1000 ? setId : setId % 1000) % 100; }
inline constexpr int classOffset(int setId) { return setId % 1000 - setId % 100; }
inline constexpr int make(int bankBase, int classOffset, int setNumber) { return bankBase + classOffset + setNumber; }

}  // namespace setid
