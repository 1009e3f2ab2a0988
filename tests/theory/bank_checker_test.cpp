#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BankFixture.h"
#include "harness/TestPaths.h"
#include "theory/BankChecker.h"
#include "theory/QuestionSetContainer.h"

using bankfixture::quoted;

namespace {

std::string shippedBankPath() { return harness::dataDirectory() + "/data/new600.json"; }

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> described(const std::vector<bankcheck::Problem>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems) lines.push_back(bankcheck::describe(problem));
    return lines;
}

// True when some line starts with `prefix` and contains `part`.
bool named(const std::vector<std::string>& lines, const std::string& prefix, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0 && line.find(part) != std::string::npos;
    });
}

std::string serialize(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void setString(rapidjson::Document& d, int position, const char* member, const std::string& value) {
    rapidjson::Value& entry = d[static_cast<rapidjson::SizeType>(position)];
    rapidjson::Value v(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), d.GetAllocator());
    if (entry.HasMember(member)) entry[member] = v;
    else entry.AddMember(rapidjson::Value(member, d.GetAllocator()), v, d.GetAllocator());
}

std::string idAt(const rapidjson::Document& d, int position) {
    return d[static_cast<rapidjson::SizeType>(position)]["QIQ"].GetString();
}

}  // namespace

TEST(BankChecker, NamesEntryProblemsOfASmallBankByPosition) {
    std::vector<bankfixture::Entry> entries;
    for (const char* id : {"a", "b", "c", "d", "e"}) entries.push_back(bankfixture::entry(id));
    entries[0]["Text"] = quoted("Biển \"cấm\" là gì?");
    entries[1]["DAB"] = quoted("");
    entries[2]["ANW"] = quoted("A,B");
    entries[3]["GT"] = quoted("");
    entries[3]["IMG"] = quoted("../secret");
    entries[4]["QIQ"] = quoted("a");
    entries[4]["Text"] = quoted("Plain ASCII only");
    const auto lines = described(bankcheck::checkBank(bankfixture::bankText(entries), harness::scratchDirectory()));
    EXPECT_TRUE(named(lines, "entry 0 (a)", "raw double quote")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(named(lines, "entry 1 (b)", "1 options"));
    EXPECT_TRUE(named(lines, "entry 2 (c)", "several correct options"));
    EXPECT_TRUE(named(lines, "warning: entry 3 (d)", "no explanation"));
    EXPECT_TRUE(named(lines, "entry 3 (d)", "not a plain file name"));
    EXPECT_TRUE(named(lines, "entry 4 (a)", "repeats the id of entry 0"));
    EXPECT_TRUE(named(lines, "entry 4 (a)", "no Vietnamese letter"));
    EXPECT_TRUE(named(lines, "bank", "holds 5 entries"));
    EXPECT_TRUE(named(lines, "bank", "lacks B-0001"));
    EXPECT_FALSE(named(lines, "entry 1", "raw double quote"));
    EXPECT_FALSE(named(lines, "entry 3 (d)", "GT"));  // only the warning names it

    // A missing explanation is never an error.
    std::vector<bankfixture::Entry> quiet{bankfixture::entry("q")};
    quiet[0]["GT"] = quoted("");
    const auto warnings = bankcheck::checkBank(bankfixture::bankText(quiet), harness::scratchDirectory());
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const bankcheck::Problem& p) {
        return p.warning && p.message.find("no explanation") != std::string::npos;
    }));
    EXPECT_FALSE(std::any_of(warnings.begin(), warnings.end(), [](const bankcheck::Problem& p) {
        return !p.warning && p.position == 0 && p.message.find("GT") != std::string::npos;
    }));

    const auto broken = described(bankcheck::checkBank("[{\"QIQ\": ", ""));
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(named(broken, "bank", "not valid JSON"));
}

TEST(BankChecker, SetLinesShowEverySetAndItsEssentialPage) {
    QuestionSetContainer::overrideListForTesting(QuestionSetContainer::SetList::DILI, "x,y");
    std::vector<bankfixture::Entry> entries{bankfixture::entry("x"), bankfixture::entry("y")};
    entries[0]["DILI"] = "true";
    QuestionDictionary bank = QuestionSet::parseQuestionList(bankfixture::bankText(entries));
    const std::vector<std::string> lines = bankcheck::describeSets(bank);
    QuestionSetContainer::clearListOverridesForTesting();

    const std::vector<int> ids = bankcheck::allSetIds();
    ASSERT_EQ(lines.size(), ids.size());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 1900);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1219), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 1115), ids.end());
    EXPECT_EQ(lines.back(), "1900: x,y essential=0");
    EXPECT_EQ(lines.front(), "0: essential=-");  // this bank has none of the 450 bank
}

TEST(BankChecker, ShippedBankPassesAndABrokenCopyHasEachProblemNamed) {
    if (!std::filesystem::exists(shippedBankPath())) GTEST_SKIP() << "no generated bank in this build";
    const std::string text = readText(shippedBankPath());
    const auto clean = described(bankcheck::checkBank(text, harness::dataDirectory()));
    EXPECT_TRUE(clean.empty()) << ::testing::PrintToString(clean);

    rapidjson::Document d;
    d.Parse(text.c_str());
    ASSERT_TRUE(d.IsArray());
    ASSERT_EQ(d.Size(), 1050u);
    const std::string id5 = idAt(d, 5), id10 = idAt(d, 10), id20 = idAt(d, 20), id30 = idAt(d, 30);
    const std::string id40 = idAt(d, 40), id51 = idAt(d, 51);
    setString(d, 5, "Text", "Biển \"cấm\" có nghĩa gì?");
    setString(d, 10, "DAB", "");
    setString(d, 10, "DAC", "");
    setString(d, 10, "DAD", "");
    setString(d, 20, "ANW", "A,B");
    setString(d, 30, "GT", "");
    setString(d, 40, "IMG", "khong_co_anh");
    // 51 repeats 50 in full; 53 shares 52's wording under another picture, as real banks do.
    for (const char* member : {"Text", "DAA", "DAB", "DAC", "DAD"}) setString(d, 51, member, d[50][member].GetString());
    setString(d, 51, "IMG", d[50].HasMember("IMG") ? d[50]["IMG"].GetString() : "");
    setString(d, 53, "Text", d[52]["Text"].GetString());
    const std::string id53 = idAt(d, 53);
    setString(d, 700, "QIQ", "X-0101");
    // The first entry that the bank marks essential loses its mark.
    int unmarked = -1;
    for (rapidjson::SizeType p = 0; p < d.Size() && unmarked < 0; ++p) {
        if (d[p].HasMember("DILI") && d[p]["DILI"].IsTrue()) {
            d[p]["DILI"].SetBool(false);
            unmarked = static_cast<int>(p);
        }
    }
    ASSERT_GE(unmarked, 0);
    const std::string unmarkedId = idAt(d, unmarked);

    const auto lines = described(bankcheck::checkBank(serialize(d), harness::dataDirectory()));
    SCOPED_TRACE(::testing::PrintToString(lines));
    EXPECT_TRUE(named(lines, "entry 5 (" + id5 + ")", "raw double quote"));
    EXPECT_TRUE(named(lines, "entry 10 (" + id10 + ")", "options"));
    EXPECT_TRUE(named(lines, "entry 20 (" + id20 + ")", "several correct options"));
    EXPECT_TRUE(named(lines, "warning: entry 30 (" + id30 + ")", "no explanation"));
    EXPECT_TRUE(named(lines, "entry 40 (" + id40 + ")", "data/photos600/khong_co_anh.png is missing"));
    EXPECT_TRUE(named(lines, "entry 51 (" + id51 + ")", "repeats entry 50 (same text, picture and options)"));
    EXPECT_FALSE(named(lines, "entry 53 (" + id53 + ")", ""));
    EXPECT_TRUE(named(lines, "entry 700 (X-0101)", "\"B-0001\" to \"B-0450\""));
    EXPECT_TRUE(named(lines, "bank", "lacks B-0101"));
    EXPECT_TRUE(named(lines, "list ", "\"B-0101\", which the 450 bank lacks"));
    EXPECT_TRUE(named(lines, "entry " + std::to_string(unmarked) + " (" + unmarkedId + ")", "not marked"));

    // The tool itself exits 1 on the broken copy and 0 on the shipped bank.
    const std::string tool = std::string(VORD_BINARY_DIR) + "/tools/vord-bank/vord-bank";
    if (!std::filesystem::exists(tool)) return;
    const std::string root = harness::scratchDirectory();
    std::filesystem::create_directories(root + "data");
    std::ofstream(root + "data/new600.json") << serialize(d);
    std::filesystem::create_directory_symlink(harness::dataDirectory() + "/data/photos600", root + "data/photos600");
    std::filesystem::create_directory_symlink(harness::dataDirectory() + "/data/photos", root + "data/photos");
    EXPECT_EQ(std::system((tool + " check " + shippedBankPath() + " >/dev/null").c_str()), 0);
    const int status = std::system((tool + " check " + root + "data/new600.json >/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}
