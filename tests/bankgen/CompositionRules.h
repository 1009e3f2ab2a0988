// The rules every composed set list of the 600 bank must keep, checked from the outside:
// from the bank file and the lists (or the "vord-bank sets" lines), not from the composer.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace rules {

struct Question {
    std::string id, picture, topic;
    bool essential = false;
};

/// The first 600 entries of a bank file.
std::vector<Question> bank600Of(const std::string& bankJson);

/// The four lists by name ("B1", "B2", "C", "DILI"), ids in list order.
using Lists = std::map<std::string, std::vector<std::string>>;

/// A compiled-in list ("ID,…,ID") as its ids.
std::vector<std::string> splitIds(const char* list);

/// The lists from "vord-bank sets" output ("SETID: ID,…,ID essential=PAGE" lines).
Lists listsFromSetLines(const std::string& output);

/// One line per broken rule; empty when the lists keep them all.
std::vector<std::string> brokenRules(const std::vector<Question>& bank, const Lists& lists);

}  // namespace rules
