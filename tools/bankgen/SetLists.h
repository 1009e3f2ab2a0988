// Composes the four set lists of the 600 bank (B1, B2, C and the critical-question list).
#pragma once

#include <string>
#include <vector>

#include "Question.h"

namespace bankgen {

struct SetLists {
    std::vector<std::string> b1;    ///< 20 sets × 30
    std::vector<std::string> b2;    ///< 20 sets × 35
    std::vector<std::string> c;     ///< 15 sets × 40
    std::vector<std::string> dili;  ///< the 60 critical questions in bank order
};

/// How many questions of each topic one set of a class takes, plus its critical questions.
struct ClassQuota {
    const char* name;
    int sets;
    int perSet;
    int critical;
    std::vector<std::pair<Topic, int>> topics;  ///< page order; critical ones join the rules
};

/// The quotas of B1, B2 and C.
const std::vector<ClassQuota>& classQuotas();

/// Builds the lists from the finished 600 bank and its ids; false with `error` when a topic
/// has fewer questions than one set needs.
bool composeSetLists(const std::vector<Question>& bank600, const std::vector<std::string>& ids,
                     SetLists& out, std::string& error);

/// "ID,ID,…" with no spaces and no trailing comma.
std::string joinIds(const std::vector<std::string>& ids);

}  // namespace bankgen
