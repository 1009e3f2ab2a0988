#include <gtest/gtest.h>

#include <map>

#include "BankFixture.h"
#include "harness/LogCapture.h"
#include "harness/TestPaths.h"
#include "platform/io/FileUtils.h"
#include "theory/QuestionSet.h"

using bankfixture::Entry;
using bankfixture::quoted;

namespace {

QuestionDictionary load(const std::vector<Entry>& entries) {
    return QuestionSet::parseQuestionList(bankfixture::bankText(entries));
}

std::vector<Entry> ids(std::initializer_list<const char*> names) {
    std::vector<Entry> entries;
    for (const char* name : names) entries.push_back(bankfixture::entry(name));
    return entries;
}

}  // namespace

TEST(BankLoader, HashMarksBecomeDoubleQuotesInEveryText) {
    Entry e = bankfixture::entry("q1");
    e["Text"] = quoted("Biển #cấm đi ngược chiều# có ý nghĩa gì?");
    e["DAA"] = quoted("#A#");
    e["DAB"] = quoted("B#");
    e["GT"] = quoted("Xem biển #P.102#");
    QuestionDictionary bank = load({e});
    QuestionItem* item = bank.at("q1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->questionText, "Biển \"cấm đi ngược chiều\" có ý nghĩa gì?");
    EXPECT_EQ(item->answerOptions, (std::vector<std::string>{"\"A\"", "B\""}));
    EXPECT_EQ(item->explanation, "Xem biển \"P.102\"");
    EXPECT_EQ(QuestionSet::replaceSpecialJsonChar("không có dấu"), "không có dấu");
}

TEST(BankLoader, EmptyOptionsAreDroppedAndAnswerLettersFollowTheKeptOnes) {
    Entry e = bankfixture::entry("q1");
    e["DAA"] = quoted("một");
    e["DAB"] = quoted("");
    e["DAC"] = quoted("ba");
    e["ANW"] = quoted("B");
    QuestionDictionary bank = load({e});
    QuestionItem* item = bank.at("q1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->answerOptions, (std::vector<std::string>{"một", "ba"}));
    EXPECT_EQ(item->correctIndexes, std::vector<int>{1});
    EXPECT_EQ(item->answerOptions[static_cast<std::size_t>(item->correctIndexes[0])], "ba");
}

TEST(BankLoader, AnswerPiecesGiveIndexes) {
    struct Case {
        const char* anw;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {"A", {0}}, {"A,C", {0, 2}}, {"C,", {2}}, {",", {}}, {"B,,D", {1, 3}}, {"Dx", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anw);
        std::vector<Entry> entries = ids({"first", "second"});
        entries[0]["ANW"] = quoted(c.anw);
        QuestionDictionary bank = load(entries);
        ASSERT_NE(bank.at("first"), nullptr);
        EXPECT_EQ(bank.at("first")->correctIndexes, c.indexes);
        // None of these pieces stops the loading.
        EXPECT_NE(bank.at("second"), nullptr);
    }
    EXPECT_EQ(splitterMultiIndex("A,C"), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(splitterMultiIndex("C,"), std::vector<std::string>{"C"});
    EXPECT_EQ(splitterMultiIndex(","), std::vector<std::string>{""});
    EXPECT_EQ(splitterMultiIndex(",,A"), (std::vector<std::string>{"", "", "A"}));
    EXPECT_EQ(splitterMultiIndex(" A , B"), (std::vector<std::string>{" A ", " B"}));
    EXPECT_TRUE(splitterMultiIndex("").empty());
}

TEST(BankLoader, PictureFolderFollowsThePositionInTheFile) {
    std::vector<Entry> entries;
    for (int i = 0; i < 601; ++i) entries.push_back(bankfixture::entry("p" + std::to_string(i)));
    entries[599]["IMG"] = quoted("sign12");
    entries[600]["IMG"] = quoted("sign12");
    entries[0]["IMG"] = quoted("");
    QuestionDictionary bank = load(entries);
    EXPECT_EQ(bank.at("p599")->imagePath, "data/photos600/sign12.png");
    EXPECT_EQ(bank.at("p600")->imagePath, "data/photos/sign12.png");
    EXPECT_EQ(bank.at("p0")->imagePath, "");
    EXPECT_EQ(QuestionSet::getResourcePathForImage("x"), "data/photos/x.png");
    EXPECT_EQ(QuestionSet::getResourcePathForImage600("x"), "data/photos600/x.png");
}

TEST(BankLoader, NamesThatAreNotPlainFileNamesGiveNoPicture) {
    const std::string unsafe[] = {"../../etc/passwd", "a/b", "a\\b", ".", "..", std::string("a\0b", 3)};
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(name);
        std::vector<Entry> entries = ids({"q", "after"});
        entries[0]["IMG"] = quoted(name);
        QuestionDictionary bank = load(entries);
        ASSERT_NE(bank.at("q"), nullptr);
        EXPECT_EQ(bank.at("q")->imagePath, "");
        EXPECT_NE(bank.at("after"), nullptr);
    }
    // An unsafe name on a question without text is no picture either, so loading stops there.
    std::vector<Entry> entries = ids({"q", "after"});
    entries[0]["Text"] = quoted("");
    entries[0]["IMG"] = quoted("../x");
    QuestionDictionary bank = load(entries);
    EXPECT_NE(bank.at("q"), nullptr);
    EXPECT_EQ(bank.at("after"), nullptr);
    EXPECT_TRUE(QuestionSet::isPlainImageName("bien-p102_1"));
    EXPECT_TRUE(QuestionSet::isPlainImageName("...a"));
}

TEST(BankLoader, EachStoppingRuleKeepsTheStoppingEntryAndNothingAfter) {
    struct Case {
        const char* name;
        void (*spoil)(Entry&);
    };
    const Case cases[] = {
        {"no text and no picture", [](Entry& e) { e["Text"] = quoted(""); }},
        {"no text, picture not a string",
         [](Entry& e) {
             e.erase("Text");
             e["IMG"] = "7";
         }},
        {"no option kept",
         [](Entry& e) {
             e["DAA"] = quoted("");
             e["DAB"] = quoted("");
         }},
        {"empty answer", [](Entry& e) { e["ANW"] = quoted(""); }},
        {"answer missing", [](Entry& e) { e.erase("ANW"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> entries = ids({"before", "stopper", "after"});
        c.spoil(entries[1]);
        QuestionDictionary bank = load(entries);
        EXPECT_NE(bank.at("before"), nullptr);
        EXPECT_NE(bank.at("stopper"), nullptr);
        EXPECT_EQ(bank.at("after"), nullptr);
    }
    // A picture alone is enough to go on.
    std::vector<Entry> entries = ids({"picture only", "after"});
    entries[0]["Text"] = quoted("");
    entries[0]["IMG"] = quoted("img1");
    QuestionDictionary bank = load(entries);
    EXPECT_NE(bank.at("after"), nullptr);
}

TEST(BankLoader, LaterDuplicateIdWins) {
    std::vector<Entry> entries = ids({"same", "other", "same"});
    entries[2]["Text"] = quoted("bản sau");
    QuestionDictionary bank = load(entries);
    EXPECT_EQ(bank.size(), 2u);
    EXPECT_EQ(bank.at("same")->questionText, "bản sau");
}

// Ids alike in their first eight bytes, or one a prefix of another, several times over: each
// id holds the last entry that has it.
TEST(BankLoader, EveryIdHoldsItsLastEntryAmongIdsAlikeAtTheStart) {
    const char* const names[] = {"abcdefgh1", "abcdefgh",  "ab", "abcdefgh0", "same",     "ab",
                                 "abcdefgh1", "a\xc3\xa9", "a",  "same",      "abcdefgh", "ab"};
    std::vector<Entry> entries;
    std::map<std::string, std::string> lastText;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        entries.push_back(bankfixture::entry(names[i]));
        entries.back()["Text"] = quoted("entry " + std::to_string(i));
        lastText[names[i]] = "entry " + std::to_string(i);
    }
    QuestionDictionary bank = load(entries);
    ASSERT_EQ(bank.size(), lastText.size());
    auto expected = lastText.begin();
    for (const auto& [id, item] : bank) {
        EXPECT_EQ(id, expected->first);
        EXPECT_EQ(item->questionText, expected->second) << id;
        ++expected;
    }
}

TEST(BankLoader, OnlyTheJsonLiteralTrueMarksAnEssentialQuestion) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"1", false}, {"\"true\"", false}, {"false", false}, {"null", false}, {nullptr, false},
    };
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw ? raw : "absent");
        Entry e = bankfixture::entry("q");
        if (raw) e["DILI"] = raw;
        QuestionDictionary bank = load({e});
        EXPECT_EQ(bank.at("q")->essentialInBank, expected);
    }
}

TEST(BankLoader, MissingOrWrongTypedMembersReadAsEmpty) {
    Entry e = bankfixture::entry("q");
    e["GT"] = "12";
    e["DAB"] = "[\"x\"]";
    e.erase("DAC");
    e["DAD"] = "{}";
    QuestionDictionary bank = load({e, bankfixture::entry("next")});
    QuestionItem* item = bank.at("q");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->explanation, "");
    EXPECT_EQ(item->answerOptions, std::vector<std::string>{"Dừng lại"});
    EXPECT_NE(bank.at("next"), nullptr);

    // A non-string id is the empty id; the entry still loads under it.
    Entry noId = bankfixture::entry("x");
    noId["QIQ"] = "5";
    EXPECT_NE(load({noId}).at(""), nullptr);
}

TEST(BankLoader, BadFilesGiveAnEmptyBank) {
    const std::string texts[] = {"", "not json", "{\"QIQ\":\"a\"}", "[{\"QIQ\":\"a\",", "\"text\""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(QuestionSet::parseQuestionList(text).empty());
    }
}

TEST(BankLoader, NestingDeeperThanSixtyFourLevelsIsOneLogLineAndAnEmptyBank) {
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {"200,000 brackets", std::string(200000, '[') + std::string(200000, ']'), false},
        {"200,000 open brackets", std::string(200000, '['), false},
        {"objects 100 deep in an entry",
         "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"X\":" + std::string(100, '[') +
             std::string(100, ']') + "}]",
         false},
        {"64 levels in all",
         "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"X\":" + std::string(62, '[') +
             std::string(62, ']') + "}]",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::LogCapture log;
        const QuestionDictionary bank = QuestionSet::parseQuestionList(c.text);
        EXPECT_EQ(bank.size(), c.loads ? 1u : 0u);
        EXPECT_EQ(log.lines().size(), c.loads ? 0u : 1u);
        EXPECT_EQ(log.contains("nested deeper than 64 levels"), !c.loads);
    }
}

// Everything an item takes from the file, for comparing two loads.
std::string describe(const QuestionDictionary& bank) {
    std::string out;
    for (const auto& [id, item] : bank) {
        out += id + "|" + item->questionText + "|" + item->explanation + "|" + item->imagePath + "|" + item->topic +
               (item->essentialInBank ? "|E" : "|-");
        for (const std::string& option : item->answerOptions) out += "|o:" + option;
        for (int index : item->correctIndexes) out += "|c:" + std::to_string(index);
        out += "\n";
    }
    return out;
}

// The fast reader loads, refuses and logs exactly as the document parse does, also on texts
// where the two libraries differ: what simdjson lets through, RapidJSON's verdict decides.
TEST(BankLoader, TheFastReaderAgreesWithTheDocumentParseOnOddTexts) {
    const std::string good = "{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}";
    const std::string cases[] = {
        "[" + good + "]",
        "[" + good + "] [" + good + "]",
        "[" + good + "] x",
        "[" + good + "]\n\t ",
        "[{\"QIQ\":\"a\",\"Text\":\"t\nu\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"Text\":\"t\\nu\\u0001\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        std::string("[{\"QIQ\":\"a\",\"Text\":\"t\x01\",\"DAA\":\"x\",\"ANW\":\"A\"}]"),
        std::string("[{\"QIQ\":\"a\",\"Text\":\"t") + '\0' + "u\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"Text\":\"\xff\xfe\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"QIQ\":\"b\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"DILI\":1,\"DILI\":true,\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":7,\"QIQ\":\"b\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"\\u0051IQ\":\"q\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"N\":1e400}]",
        "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"N\":123456789012345678901234567890}]",
        "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"N\":[1,{\"k\":tru}]}]",
        "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"N\":[1 2]}]",
        "[{\"QIQ\":\"a\",\"N\": n x, \"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"N\":0e2222288773907425}]",
        "[{\"QIQ\":\"a\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\",\"N\":[-0.5, 12, 1e5]}]",
        "[{\"QIQ\":\"a\",\"N\": nul, \"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"N\": null, \"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"N\": tr, \"DILI\": fals, \"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        "[{\"QIQ\":\"a\",\"Text\":\"\"}, {\"QIQ\":\"b\",\"Text\":\"t\",\"N\":-}]",
        "[{\"QIQ\":\"a\",\"Text\":\"\"}, 7, [1, 2], \"s\"]",
        "[7, " + good + "]",
        "[" + good + ", " + std::string(63, '[') + std::string(63, ']') + "]",
        "[" + good + ", " + std::string(64, '[') + std::string(64, ']') + "]",
        "[{\"QIQ\":\"a\",\"IMG\":\"../x\",\"Text\":\"t\",\"DAA\":\"x\",\"ANW\":\"A\"}]",
        // Names a letter off the real ones, some alike in length, first and last letter.
        "[{\"QxQ\":\"q\",\"QIQ\":\"a\",\"TexT\":\"u\",\"Text\":\"t\",\"DxA\":\"y\",\"DAE\":\"z\",\"DAA\":\"x\","
        "\"\":\"e\",\"ANW\":\"A\",\"GTT\":\"g\",\"Dili\":true,\"SUBSETSX\":[\"B\"],\"TOPIc\":\"p\",\"IMH\":\"i\"}]",
        "{\"QIQ\":\"a\"}",
        "[" + good + ",]",
        "[" + good,
        "  [ ]  ",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::vector<std::string> fastLines, documentLines;
        std::string fast, document;
        {
            harness::LogCapture log;
            fast = describe(QuestionSet::parseQuestionList(text));
            fastLines = log.lines();
        }
        {
            harness::LogCapture log;
            document = describe(QuestionSet::parseQuestionListWithDocument(text));
            documentLines = log.lines();
        }
        EXPECT_EQ(fast, document);
        EXPECT_EQ(fastLines, documentLines);
    }
}

TEST(BankLoader, ReadsTheBankFileThroughTheDataSearchPath) {
    auto* files = platform::FileUtils::getInstance();
    const auto saved = files->getSearchPaths();
    const std::string root = harness::scratchDirectory();
    files->setSearchPaths({root + "empty", root});
    EXPECT_TRUE(QuestionSet::GetAllQuestionList().empty());  // no file yet
    bankfixture::writeBank(root, ids({"a", "b"}));
    QuestionDictionary bank = QuestionSet::GetAllQuestionList();
    EXPECT_EQ(bank.size(), 2u);
    files->setSearchPaths(saved);
}
