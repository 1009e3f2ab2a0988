// Reading the question bank: "data/new600.json", 600-bank entries first, then the 450 bank.
// One pass of simdjson's on-demand reader copies each member once into its item. A text that
// reader refuses, or might judge otherwise, is read again by the RapidJSON document parse of
// old, so what loads, what is refused and every log line stay exactly those of that parse.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/io/BoundedJson.h"
#include "platform/io/FileUtils.h"
#include "platform/io/PlainFileName.h"
#include "theory/QuestionSet.h"

namespace {

constexpr const char* kBankFile = "data/new600.json";
constexpr unsigned kFirstOf450Bank = 600;

// The loader's own form of replaceSpecialJsonChar: in place, without another copy.
void replaceHashInPlace(std::string& text) {
    char* const end = text.data() + text.size();
    for (char* p = text.data(); (p = static_cast<char*>(std::memchr(p, '#', static_cast<std::size_t>(end - p))));)
        *p++ = '"';
}

// The pieces splitterMultiIndex gives, handed to `take` one by one without copies: each piece
// before a comma, even when empty; the piece after the last comma only when it is not.
template <class Take>
void forEachPiece(std::string_view text, Take take) {
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        take(text.substr(start, comma - start));
    if (start < text.size()) take(text.substr(start));
}

// One element's members as the file holds them (views into the parsed text). The strings lie
// in one array in the order memberIndex gives them, so a member read is one indexed store.
struct RawEntry {
    enum : int { kId, kText, kImage, kOptions, kExplanation = kOptions + 4, kAnswer, kTopic, kStringCount };
    std::string_view strings[kStringCount];
    std::vector<std::string_view> subsets;  ///< the non-empty strings of "SUBSETS"
    bool essential = false;

    std::string_view id() const { return strings[kId]; }
    std::string_view text() const { return strings[kText]; }
    std::string_view image() const { return strings[kImage]; }
    std::span<const std::string_view, 4> options() const {
        return std::span<const std::string_view, 4>(strings + kOptions, 4);
    }
    std::string_view explanation() const { return strings[kExplanation]; }
    std::string_view answer() const { return strings[kAnswer]; }
    std::string_view topic() const { return strings[kTopic]; }

    /// Back to an entry with every member missing, keeping the list's storage.
    void clear() {
        for (std::string_view& text : strings) text = {};
        subsets.clear();
        essential = false;
    }
};

// Applies the loading rules to the elements in file order. Log lines wait in `lines` until
// the whole text is known to parse.
class EntryBuilder {
public:
    explicit EntryBuilder(QuestionDictionary& bank) : bank_(bank) {}
    EntryBuilder(const EntryBuilder&) = delete;
    EntryBuilder& operator=(const EntryBuilder&) = delete;
    /// A text given up keeps no item: the builder's references go to the release pool.
    ~EntryBuilder() {
        for (const Key& key : added_) key.item->autorelease();
    }

    /// False when loading stops at this element (it is in the bank, nothing after it is).
    bool add(unsigned position, const RawEntry& raw) {
        QuestionItem* item = QuestionItem::create();
        item->retain();  // the builder's, handed on in finish() without touching the item again
        item->questionId.assign(raw.id());
        added_.push_back(Key::of(item, static_cast<uint32_t>(added_.size())));
        item->questionText.assign(raw.text());
        replaceHashInPlace(item->questionText);
        item->essentialInBank = raw.essential;

        if (!raw.image().empty()) {
            // The name becomes part of a file path: anything but a plain file name is no picture.
            if (platform::isPlainFileName(raw.image())) {
                // getResourcePathForImage600 / getResourcePathForImage, built in place.
                const std::string_view folder = position < kFirstOf450Bank ? "data/photos600/" : "data/photos/";
                std::string& path = item->imagePath;
                path.reserve(folder.size() + raw.image().size() + 4);
                path.append(folder).append(raw.image()).append(".png");
            } else {
                say("question bank: entry %u (id \"%s\"): picture name is not a plain file name; no picture", position,
                    item->questionId.substr(0, 64).c_str());
            }
        }
        if (item->questionText.empty() && item->imagePath.empty()) {
            return stop(position, item->questionId,
                        "\"Text\" is missing, empty or not a string, and there is no picture");
        }

        item->answerOptions.reserve(static_cast<std::size_t>(
            std::count_if(raw.options().begin(), raw.options().end(), [](std::string_view o) { return !o.empty(); })));
        for (std::string_view option : raw.options()) {
            if (option.empty()) continue;
            item->answerOptions.emplace_back(option);
            replaceHashInPlace(item->answerOptions.back());
        }
        if (item->answerOptions.empty()) return stop(position, item->questionId, "no answer option");

        item->topic.assign(raw.topic());
        item->subsets.reserve(raw.subsets.size());
        for (std::string_view subset : raw.subsets) item->subsets.emplace_back(subset);
        item->explanation.assign(raw.explanation());
        replaceHashInPlace(item->explanation);

        bool anyPiece = false;
        forEachPiece(raw.answer(), [&](std::string_view piece) {
            anyPiece = true;
            if (!piece.empty()) item->correctIndexes.push_back(static_cast<unsigned char>(piece[0]) - 'A');
        });
        if (!anyPiece) return stop(position, item->questionId, "no correct answer (\"ANW\")");
        return true;
    }

    /// Puts the items added so far into the bank. They go in sorted by id, which fills the
    /// dictionary without a search per item (the ids come in no order); among equal ids only
    /// the last in file order goes in, as inserting them in file order would leave it.
    void finish() {
        std::sort(added_.begin(), added_.end(), [](const Key& a, const Key& b) {
            if (a.prefix != b.prefix) return a.prefix < b.prefix;
            // Equal prefixes: ids of up to eight bytes differ only in length; longer ones in full.
            if (a.size > 8 || b.size > 8) {
                if (const int c = a.item->questionId.compare(b.item->questionId)) return c < 0;
            } else if (a.size != b.size) {
                return a.size < b.size;
            }
            return a.order < b.order;
        });
        // By now the items lie far out of the cache (a text repeated a hundred times has
        // 105,000 of them): the dictionary takes the builder's references and, for ids of up
        // to eight bytes, the id from the key, so an item is not read again. The earlier ones
        // of equal ids are never put in; their references go to the release pool.
        const auto last = [this](std::size_t i) {
            return i + 1 == added_.size() || !Key::sameIdOf(added_[i], added_[i + 1]);
        };
        std::size_t kept = 0;
        for (std::size_t i = 0; i < added_.size(); ++i) kept += last(i);
        bank_.reserve(bank_.size() + kept);
        for (std::size_t i = 0; i < added_.size(); ++i) {
            if (last(i)) bank_.adoptAfterLast(added_[i].id(), added_[i].item);
            else added_[i].item->autorelease();
        }
        added_.clear();
    }

    std::vector<std::string> lines;

private:
    template <class... Args>
    void say(const char* format, Args... args) {
        char line[512];
        std::snprintf(line, sizeof line, format, args...);
        lines.emplace_back(line);
    }
    // Loading ends at this element: say where and which one, so a damaged bank is found.
    bool stop(unsigned position, const std::string& id, const char* reason) {
        finish();
        say("question bank: loading stops at entry %u (id \"%s\"): %s; %zu questions loaded", position,
            id.substr(0, 64).c_str(), reason, bank_.size());
        return false;
    }
    QuestionDictionary& bank_;
    // What the items are sorted on, taken while each id is at hand: the items themselves lie
    // all over the heap, and a bank text repeated a hundred times has 105,000 of them.
    struct Key {
        uint64_t prefix;  ///< the id's first eight bytes, big-endian, zero-padded
        uint32_t size;    ///< the id's length
        uint32_t order;   ///< file order, which decides among equal ids
        QuestionItem* item;

        static bool sameIdOf(const Key& a, const Key& b) {
            return a.prefix == b.prefix && a.size == b.size &&
                   (a.size <= 8 || a.item->questionId == b.item->questionId);
        }
        std::string id() const {
            if (size > 8) return item->questionId;
            char bytes[8];
            for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(prefix >> (56 - 8 * i));
            return std::string(bytes, size);
        }
        static Key of(QuestionItem* item, uint32_t order) {
            const std::string& id = item->questionId;
            uint64_t prefix = 0;
            for (std::size_t i = 0; i < 8; ++i)
                prefix = prefix << 8 | (i < id.size() ? static_cast<unsigned char>(id[i]) : 0u);
            return Key{prefix, static_cast<uint32_t>(id.size()), order, item};
        }
    };
    std::vector<Key> added_;  ///< the items added, each with one reference of the builder's
};

// ---- The RapidJSON document parse: the reference for every text.

std::string_view stringMember(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return {};
    return std::string_view(it->value.GetString(), it->value.GetStringLength());
}

QuestionDictionary readWithDocument(const std::string& jsonText) {
    QuestionDictionary bank;
    rapidjson::Document document;
    platform::JsonParseError error;
    if (!platform::parseJsonBounded(document, jsonText, &error)) {
        platform::log("question bank: %s at offset %zu; no question loaded", error.message.c_str(), error.offset);
        return bank;
    }
    if (!document.IsArray()) {
        platform::log("question bank: the root is not an array; no question loaded");
        return bank;
    }
    static const char* const kOptionMembers[] = {"DAA", "DAB", "DAC", "DAD"};
    static const rapidjson::Value kEmptyObject(rapidjson::kObjectType);
    EntryBuilder builder(bank);
    for (rapidjson::SizeType position = 0; position < document.Size(); ++position) {
        const rapidjson::Value& element = document[position];
        // A non-object element reads as one with every member missing.
        const rapidjson::Value& entry = element.IsObject() ? element : kEmptyObject;
        RawEntry raw;
        raw.strings[RawEntry::kId] = stringMember(entry, "QIQ");
        raw.strings[RawEntry::kText] = stringMember(entry, "Text");
        auto dili = entry.FindMember("DILI");
        raw.essential = dili != entry.MemberEnd() && dili->value.IsTrue();
        raw.strings[RawEntry::kImage] = stringMember(entry, "IMG");
        for (int k = 0; k < 4; ++k) raw.strings[RawEntry::kOptions + k] = stringMember(entry, kOptionMembers[k]);
        raw.strings[RawEntry::kTopic] = stringMember(entry, "TOPIC");
        auto subsets = entry.FindMember("SUBSETS");
        if (subsets != entry.MemberEnd() && subsets->value.IsArray()) {
            for (const rapidjson::Value& name : subsets->value.GetArray())
                if (name.IsString() && name.GetStringLength() > 0)
                    raw.subsets.emplace_back(name.GetString(), name.GetStringLength());
        }
        raw.strings[RawEntry::kExplanation] = stringMember(entry, "GT");
        raw.strings[RawEntry::kAnswer] = stringMember(entry, "ANW");
        if (!builder.add(position, raw)) break;
    }
    builder.finish();
    for (const std::string& line : builder.lines) platform::log("%s", line.c_str());
    return bank;
}

// ---- simdjson's on-demand reader: the fast pass over a text it accepts and judges alike.

namespace od = simdjson::ondemand;

// Both libraries refuse a raw control character inside a string (simdjson in its first
// stage), so a string simdjson gives is one RapidJSON would give.
[[gnu::always_inline]] inline bool readString(od::value& value, std::string_view& out) {
    return !value.get_string().get(out);
}

// Walks a value nobody reads so that it is judged as the document parse would judge it.
bool validate(od::value value, unsigned depth) {
    od::json_type type;
    if (value.type().get(type)) return false;
    switch (type) {
        case od::json_type::array: {
            if (depth > platform::kMaxJsonDepth) return false;
            od::array array;
            if (value.get_array().get(array)) return false;
            for (auto element : array) {
                od::value inner;
                if (element.get(inner) || !validate(inner, depth + 1)) return false;
            }
            return true;
        }
        case od::json_type::object: {
            if (depth > platform::kMaxJsonDepth) return false;
            od::object object;
            if (value.get_object().get(object)) return false;
            for (auto member : object) {
                od::field field;
                std::string_view key;
                if (std::move(member).get(field) || field.unescaped_key().get(key)) return false;
                if (!validate(field.value(), depth + 1)) return false;
            }
            return true;
        }
        case od::json_type::number:
            // The two libraries disagree at the edges (0e2222288773907425, huge integers), and
            // a bank holds no numbers: a text with one is left to the document parse.
            return false;
        case od::json_type::string: {
            std::string_view text;
            return readString(value, text);
        }
        case od::json_type::boolean: {
            bool flag = false;
            return !value.get_bool().get(flag);
        }
        case od::json_type::null: {
            // Through get(): simdjson's result turns into a bool by throwing on an error.
            bool isNull = false;
            return !value.is_null().get(isNull) && isNull;
        }
    }
    return false;
}

// A member's place: its string's index in RawEntry::strings, kDili, kSubsets, or -1.
constexpr int kDili = RawEntry::kStringCount;
constexpr int kSubsets = kDili + 1;
// Every member name in its own slot of 32 by length, first and last letter: one look and one
// comparison per member, no chain of tests (the names come in a different order in every
// entry, and a jump on the length was mispredicted about once per entry).
struct MemberSlot {
    std::string_view name;
    int index = -1;
};
constexpr std::size_t slotOf(std::string_view name) {
    return (name.size() + static_cast<unsigned char>(name.front()) + static_cast<unsigned char>(name.back())) & 31;
}
constexpr std::array<MemberSlot, 32> kMemberSlots = [] {
    using E = RawEntry;
    constexpr MemberSlot kMembers[] = {{"QIQ", E::kId},          {"Text", E::kText},       {"IMG", E::kImage},
                                       {"DAA", E::kOptions},     {"DAB", E::kOptions + 1}, {"DAC", E::kOptions + 2},
                                       {"DAD", E::kOptions + 3}, {"GT", E::kExplanation},  {"ANW", E::kAnswer},
                                       {"TOPIC", E::kTopic},     {"DILI", kDili},          {"SUBSETS", kSubsets}};
    std::array<MemberSlot, 32> slots{};
    for (const MemberSlot& member : kMembers) slots[slotOf(member.name)] = member;
    return slots;
}();
static_assert(
    [] {
        int filled = 0;
        for (const MemberSlot& slot : kMemberSlots) {
            if (slot.index >= 0 && (slot.name.size() < 2 || slot.name.size() > 7)) return false;
            filled += slot.index >= 0;
        }
        return filled == 12;
    }(),
    "two member names share a slot, or one is shorter than two or longer than seven letters");

template <class Word>
Word wordAt(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

int memberIndex(std::string_view key) {
    if (key.empty()) return -1;
    const MemberSlot& slot = kMemberSlots[slotOf(key)];
    const std::size_t n = key.size();
    if (slot.name.size() != n) return -1;
    // The names have two to seven letters: two overlapping words hold all of them.
    const char* const a = key.data();
    const char* const b = slot.name.data();
    const bool same =
        n >= 4
            ? wordAt<uint32_t>(a) == wordAt<uint32_t>(b) && wordAt<uint32_t>(a + n - 4) == wordAt<uint32_t>(b + n - 4)
            : wordAt<uint16_t>(a) == wordAt<uint16_t>(b) && wordAt<uint16_t>(a + n - 2) == wordAt<uint16_t>(b + n - 2);
    return same ? slot.index : -1;
}

// Reads one member of an entry; false when the fast pass must give the text up.
bool readMember(std::string_view key, od::value value, RawEntry& raw, unsigned& seen) {
    const int index = memberIndex(key);
    // As FindMember, the first of two members with one name is the one read.
    if (index < 0 || (seen & (1u << index))) return validate(value, 3);
    seen |= 1u << index;
    od::json_type type;
    if (value.type().get(type)) return false;
    if (index == kDili) {
        if (type == od::json_type::boolean) return !value.get_bool().get(raw.essential);
    } else if (index == kSubsets) {
        if (type != od::json_type::array) return validate(value, 3);
        od::array names;
        if (value.get_array().get(names)) return false;
        for (auto element : names) {
            od::value name;
            if (element.get(name)) return false;
            od::json_type nameType;
            if (name.type().get(nameType)) return false;
            if (nameType != od::json_type::string) {
                if (!validate(name, 4)) return false;
                continue;
            }
            std::string_view text;
            if (!readString(name, text)) return false;
            if (!text.empty()) raw.subsets.push_back(text);
        }
        return true;
    } else if (type == od::json_type::string) {
        return readString(value, raw.strings[index]);
    }
    return validate(value, 3);
}

enum class Outcome { Loaded, GiveUp };

Outcome readOnDemand(const std::string& jsonText, QuestionDictionary& bank, std::vector<std::string>& lines) {
    simdjson::padded_string padded(jsonText);
    od::parser parser;
    od::document document;
    od::array root;
    if (parser.iterate(padded).get(document)) return Outcome::GiveUp;
    if (document.get_array().get(root)) return Outcome::GiveUp;
    EntryBuilder builder(bank);
    unsigned position = 0;
    bool loading = true;
    RawEntry raw;  // one for all entries, so that its list of subsets is allocated once
    for (auto element : root) {
        od::value value;
        if (element.get(value)) return Outcome::GiveUp;
        od::json_type type;
        if (value.type().get(type)) return Outcome::GiveUp;
        // After a stop, the rest is still read: a fault anywhere in the text means no bank.
        if (!loading || type != od::json_type::object) {
            if (!validate(value, 2)) return Outcome::GiveUp;
            if (loading) loading = builder.add(position, RawEntry{});
            ++position;
            continue;
        }
        od::object object;
        if (value.get_object().get(object)) return Outcome::GiveUp;
        raw.clear();
        unsigned seen = 0;
        for (auto member : object) {
            od::field field;
            std::string_view key;
            if (std::move(member).get(field) || field.unescaped_key().get(key)) return Outcome::GiveUp;
            if (!readMember(key, field.value(), raw, seen)) return Outcome::GiveUp;
        }
        loading = builder.add(position, raw);
        ++position;
    }
    // The document parse refuses anything after the root value, which this reader has not
    // looked at: the root read whole, nothing may be left of the text's tokens.
    const char* rest = nullptr;
    if (document.current_location().get(rest) != simdjson::OUT_OF_BOUNDS) return Outcome::GiveUp;
    builder.finish();
    lines = std::move(builder.lines);
    return Outcome::Loaded;
}

}  // namespace

std::vector<std::string> splitterMultiIndex(const std::string& text) {
    std::vector<std::string> pieces;
    forEachPiece(text, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

std::string QuestionSet::replaceSpecialJsonChar(const std::string& text) {
    std::string result = text;
    replaceHashInPlace(result);
    return result;
}

std::string QuestionSet::getResourcePathForImage(const std::string& name) { return "data/photos/" + name + ".png"; }

std::string QuestionSet::getResourcePathForImage600(const std::string& name) {
    return "data/photos600/" + name + ".png";
}

bool QuestionSet::isPlainImageName(const std::string& name) { return platform::isPlainFileName(name); }

QuestionDictionary QuestionSet::GetAllQuestionList() {
    auto* files = platform::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(kBankFile);
    // An unresolved path ends in an empty bank, the same result as unreadable JSON, so callers can
    // tell the two apart only by the log.
    if (path.empty()) {
        platform::log("question bank: %s not found", kBankFile);
        return {};
    }
    return parseQuestionList(files->getStringFromFile(path));
}

QuestionDictionary QuestionSet::parseQuestionList(const std::string& jsonText) {
    if (jsonText.empty()) return {};
    {
        QuestionDictionary bank;
        std::vector<std::string> lines;
        if (readOnDemand(jsonText, bank, lines) == Outcome::Loaded) {
            for (const std::string& line : lines) platform::log("%s", line.c_str());
            return bank;
        }
    }
    return readWithDocument(jsonText);
}

QuestionDictionary QuestionSet::parseQuestionListWithDocument(const std::string& jsonText) {
    if (jsonText.empty()) return {};
    return readWithDocument(jsonText);
}
