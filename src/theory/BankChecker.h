// Validation of a question-bank file against the compiled-in set lists and the bank rules
// (used by the vord-bank maintainer tool), and the printed composition of every set.
#pragma once

#include <string>
#include <vector>

#include "theory/QuestionSet.h"

namespace bankcheck {

struct Problem {
    int position = -1;  // entry index in the file; -1 for the bank as a whole or a set list
    std::string where;  // the entry's id, or the list / set the problem belongs to
    std::string message;
    bool warning = false;  // worth a look, but the bank works as it is
};

inline constexpr int kBank600Size = 600;
inline constexpr int kBank450Size = 450;

/// Every problem of the bank text. `resourceRoot` is the folder that holds data/photos600/
/// and data/photos/ (the folder above the bank's data/). Without `setLists600` the 600-bank
/// lists and sets are left out (no lists could be composed from the bank).
std::vector<Problem> checkBank(const std::string& jsonText, const std::string& resourceRoot, bool setLists600 = true);
/// "entry 17 (B-0001): …", "list B1: …", "bank: …"; warnings start with "warning: ".
std::string describe(const Problem& problem);
/// Whether any problem is an error (the bank must not ship).
bool hasErrors(const std::vector<Problem>& problems);

/// How much the form of the options gives away, per bank, over its questions with one correct
/// option: how often the correct option is strictly the longest (in characters) against the
/// chance of that, and per number of options how often each position is the right one.
std::vector<std::string> describeAnswerForm(const std::string& jsonText);

/// Every set id of the six configurations, ascending.
std::vector<int> allSetIds();
/// One line per set id: "SETID: ID,ID,…,ID essential=PAGE" (PAGE from 0, or "-").
std::vector<std::string> describeSets(const QuestionDictionary& bank);

}  // namespace bankcheck
