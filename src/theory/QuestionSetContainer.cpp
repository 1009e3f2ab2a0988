/*
 * Turns a set number and a licence class into the question ids of that set. The class picks one of
 * six id lists, the list is split once and kept, and the set takes a slice of fixed length from
 * it. A replaced list text takes precedence over the built-in one, and its cached split has to be
 * dropped with every change. The tables are shared by the whole process and have no locking.
 */
#include "theory/QuestionSetContainer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "theory/QuestionSet.h"
#include "theory/QuestionSetLists450.h"
#include "theory/QuestionSetLists600.h"

namespace {

// Has to equal the number of SetList values, since each value is used directly as an index into
// both tables.
constexpr std::size_t kListCount = 6;

std::size_t indexOf(QuestionSetContainer::SetList list) { return static_cast<std::size_t>(list); }

std::array<std::optional<std::string>, kListCount>& overrides() {
    // A local static is built on first use, so the table is ready even when called during the
    // start-up of other static objects.
    static std::array<std::optional<std::string>, kListCount> table;
    return table;
}

// Split lists are kept so that composing a set does not split a 700-id text again.
std::array<std::optional<std::vector<std::string>>, kListCount>& splitCache() {
    static std::array<std::optional<std::vector<std::string>>, kListCount> cache;
    return cache;
}

const std::string& builtIn(QuestionSetContainer::SetList list) {
    using L = QuestionSetContainer::SetList;
    // The first call builds all six texts, whichever list is asked for. They stay for the life of
    // the process, so returning a reference is sound.
    static const std::string b1 = questionlists600::listB1();
    static const std::string b2 = questionlists600::listB2();
    static const std::string c = questionlists600::listC();
    static const std::string dili = questionlists600::listDILI();
    static const std::string b450 = questionlists450::buildListB();
    static const std::string c450 = questionlists450::buildListC();
    switch (list) {
        case L::B1: return b1;
        case L::B2: return b2;
        case L::C: return c;
        case L::DILI: return dili;
        case L::B450: return b450;
        case L::C450: break;
    }
    return c450;
}

}  // namespace

std::vector<std::string> QuestionSetContainer::stringIndexToArray(const std::string& text) {
    return splitterMultiIndex(text);
}

std::vector<std::string> QuestionSetContainer::subArrayFromArray(const std::vector<std::string>& items, int start,
                                                                 int count) {
    // A negative set number gives a negative start and ends here, as does a set past the end of
    // the list; both yield no ids.
    if (start < 0 || count <= 0 || static_cast<std::size_t>(start) >= items.size()) return {};
    // The last slice may be short: with 70 items, start 60 and count 30, the end is 70 and ten
    // items are returned. Widening before the addition avoids an int overflow.
    std::size_t end = std::min(items.size(), static_cast<std::size_t>(start) + static_cast<std::size_t>(count));
    return std::vector<std::string>(items.begin() + start, items.begin() + static_cast<std::ptrdiff_t>(end));
}

std::vector<std::string> QuestionSetContainer::getCommonQuestionSet(int setNumber, const std::string& list,
                                                                    int perSet) {
    // Splits the given text on each call, because the cache only covers the six known lists.
    return subArrayFromArray(stringIndexToArray(list), setNumber * perSet, perSet);
}

const std::string& QuestionSetContainer::listText(SetList list) {
    const auto& override = overrides()[indexOf(list)];
    // An override with empty text still counts as one and gives an empty list; only a cleared
    // entry falls back to the built-in text.
    return override ? *override : builtIn(list);
}

int QuestionSetContainer::perSet(SetList list) {
    switch (list) {
        case SetList::B2: return 35;
        case SetList::C: return 40;
        case SetList::DILI: return 60;
        default: return 30;
    }
}

const std::vector<std::string>& QuestionSetContainer::splitList(SetList list) {
    auto& cached = splitCache()[indexOf(list)];
    // The returned reference is good until the list is replaced or the overrides are cleared,
    // which destroys the cached split.
    if (!cached) cached = stringIndexToArray(listText(list));
    return *cached;
}

std::vector<std::string> QuestionSetContainer::getQuestionSet600(int setNumber, int classOffset) {
    SetList list = SetList::B1;
    if (classOffset == 100) list = SetList::C;
    else if (classOffset == 200) list = SetList::B2;
    else if (classOffset == 900) {
        list = SetList::DILI;
        // The essential list has a single set, so any set number leads to its first 60 ids.
        setNumber = 0;
    }
    // Class 200 with set number 2 starts at 2 × 35 = 70 and takes the ids at positions 70 to 104.
    return subArrayFromArray(splitList(list), setNumber * perSet(list), perSet(list));
}

std::vector<std::string> QuestionSetContainer::getQuestionSet450(int setNumber, int classOffset) {
    SetList list = classOffset == 100 ? SetList::C450 : SetList::B450;
    return subArrayFromArray(splitList(list), setNumber * perSet(list), perSet(list));
}

const std::string& QuestionSetContainer::getQuestionSetAsStringB1() { return listText(SetList::B1); }
const std::string& QuestionSetContainer::getQuestionSetAsStringB2() { return listText(SetList::B2); }
const std::string& QuestionSetContainer::getQuestionSetAsStringC() { return listText(SetList::C); }
const std::string& QuestionSetContainer::getQuestionSetDILI() { return listText(SetList::DILI); }
const std::string& QuestionSetContainer::getQuestionSetAsStringB450() { return listText(SetList::B450); }
const std::string& QuestionSetContainer::getQuestionSetAsStringC450() { return listText(SetList::C450); }

void QuestionSetContainer::replaceList(SetList list, std::string text) {
    overrides()[indexOf(list)] = std::move(text);
    // Without this reset, sets would still be composed from the split of the former text.
    splitCache()[indexOf(list)].reset();
}

void QuestionSetContainer::overrideListForTesting(SetList list, std::string text) {
    replaceList(list, std::move(text));
}

void QuestionSetContainer::clearListOverridesForTesting() {
    for (auto& override : overrides()) override.reset();
    // The cached splits may come from overrides, so they are dropped as well and rebuilt from the
    // built-in texts when next needed.
    for (auto& cached : splitCache()) cached.reset();
}
