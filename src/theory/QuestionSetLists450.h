// The two set lists of the 450-question bank, built from their composition rules.
#pragma once

#include <string>
#include <vector>

namespace questionlists450 {

/// Question numbers (1..450) of set n of the B list, in page order.
std::vector<int> setOfB(int setNumber);
/// Question numbers of set n of the C list, in page order.
std::vector<int> setOfC(int setNumber);
/// "B-" and the number in four digits: 7 → "B-0007".
std::string idForNumber(int number);
/// The whole list text: the ids of sets 0..14 in order, separated by ",".
std::string buildListB();
std::string buildListC();

}  // namespace questionlists450
