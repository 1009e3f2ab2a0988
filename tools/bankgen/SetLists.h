// Composes the four set lists of the 600 bank (B1, B2, C and the essential-question review)
// from the bank itself, so any bank the build uses gets lists that match it.
#pragma once

#include <string>
#include <vector>

#include "BankEntries.h"

namespace bankgen {

struct SetLists {
    std::vector<std::string> b1;    ///< 20 sets × 30
    std::vector<std::string> b2;    ///< 20 sets × 35
    std::vector<std::string> c;     ///< 15 sets × 40
    std::vector<std::string> dili;  ///< the essential questions in bank order
};

struct ClassShape {
    const char* name;
    int sets;
    int perSet;
};

/// B2, B1 and C, in the order they take the essential questions.
const std::vector<ClassShape>& classShapes();

/// Seats `total` in proportion to `sizes` by the largest-remainder method; ties go to the
/// larger size, then to the earlier one.
std::vector<int> largestRemainder(int total, const std::vector<int>& sizes);

/// Builds the lists, deterministic for a given bank. Each B1/B2/C set holds one essential
/// question (they rotate, so the classes together show as many as they can), its other
/// questions shared among the topics in proportion to their sizes, no question or picture
/// twice; every other question of the bank is in some B2 set. `notes` gets what the build
/// log should say (an essential count other than 60). False with `error` when the bank
/// cannot fill the sets.
bool composeSetLists(const std::vector<ComposeEntry>& bank600, SetLists& out, std::string& error,
                     std::vector<std::string>* notes = nullptr);

/// The C++ include with the four lists, as the app compiles them in.
std::string setListsInclude(const SetLists& lists);

/// "ID,ID,…" with no spaces and no trailing comma.
std::string joinIds(const std::vector<std::string>& ids);

}  // namespace bankgen
