// "logs/road_sign_list.plist" as written: the layout the drive layer reads, the values of the
// sign table, every frame present in the vehicle sheet at the sign size; and the writer's
// atomic replacement.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RoadSignList.h"
#include "RoadSignTable.h"

namespace fs = std::filesystem;
using namespace roadsigns;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A parsed XML property list, freed on scope exit.
struct Plist {
    explicit Plist(const std::string& text) {
        if (!text.empty()) plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
    }
    ~Plist() {
        if (root) plist_free(root);
    }
    plist_t root = nullptr;
};

std::string stringAt(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_STRING) return "<missing>";
    char* text = nullptr;
    plist_get_string_val(node, &text);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

bool integerAt(plist_t dict, const char* key, long long& value) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_UINT) return false;
    uint64_t raw = 0;
    plist_get_uint_val(node, &raw);
    value = static_cast<long long>(raw);
    return true;
}

fs::path scratch(const char* name) {
    const fs::path dir = fs::path(ROADSIGNS_SCRATCH) / "scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(RoadSignList, GeneratedListHoldsTheTableUnderKeyOne) {
    Plist list(readAll(fs::path(ROADSIGNS_DATA_DIR) / "logs" / "road_sign_list.plist"));
    ASSERT_NE(list.root, nullptr) << "logs/road_sign_list.plist is missing or not a property list";
    ASSERT_EQ(plist_get_node_type(list.root), PLIST_DICT);
    plist_t signs = plist_dict_get_item(list.root, "1");
    ASSERT_NE(signs, nullptr);
    ASSERT_EQ(plist_get_node_type(signs), PLIST_ARRAY);
    const std::vector<CourseSign>& table = courseSigns();
    ASSERT_EQ(plist_array_get_size(signs), table.size());
    for (uint32_t i = 0; i < table.size(); ++i) {
        plist_t entry = plist_array_get_item(signs, i);
        ASSERT_EQ(plist_get_node_type(entry), PLIST_DICT) << i;
        EXPECT_EQ(stringAt(entry, "name"), table[i].frame) << i;
        long long x = 0, y = 0, rotate = 0;
        ASSERT_TRUE(integerAt(entry, "x", x) && integerAt(entry, "y", y) && integerAt(entry, "rotate", rotate))
            << "sign " << i << ": x, y and rotate must be integers";
        EXPECT_EQ(x, table[i].x) << i;
        EXPECT_EQ(y, table[i].y) << i;
        EXPECT_EQ(rotate, rotateFacing(table[i].heading)) << i;  // -90 survives as -90
    }
}

TEST(RoadSignList, EveryListedFrameIsInTheVehicleSheetAtTheSignSize) {
    Plist list(readAll(fs::path(ROADSIGNS_DATA_DIR) / "logs" / "road_sign_list.plist"));
    Plist sheet(readAll(fs::path(ROADSIGNS_DATA_DIR) / "car_frame_sheet.plist"));
    ASSERT_NE(list.root, nullptr);
    ASSERT_NE(sheet.root, nullptr) << "car_frame_sheet.plist is missing";
    plist_t frames = plist_dict_get_item(sheet.root, "frames");
    ASSERT_NE(frames, nullptr);
    plist_t signs = plist_dict_get_item(list.root, "1");
    ASSERT_NE(signs, nullptr);
    const std::string size = "{" + std::to_string(kSignFrameSize) + "," + std::to_string(kSignFrameSize) + "}";
    for (uint32_t i = 0; i < plist_array_get_size(signs); ++i) {
        const std::string name = stringAt(plist_array_get_item(signs, i), "name");
        plist_t frame = plist_dict_get_item(frames, name.c_str());
        ASSERT_NE(frame, nullptr) << name << " is not a frame of car_frame_sheet.plist";
        EXPECT_EQ(stringAt(frame, "sourceSize"), size) << name;
    }
}

TEST(RoadSignList, WriterReplacesTheFileWholeAndLeavesAnUnchangedOneAlone) {
    const fs::path dir = scratch("writer");
    const fs::path path = dir / "road_sign_list.plist";
    { std::ofstream(path, std::ios::binary) << "<plist>half a list"; }
    std::string error;
    ASSERT_TRUE(writeRoadSignList(path.string(), courseSigns(), &error)) << error;
    EXPECT_EQ(readAll(path), roadSignListXml(courseSigns()));
    EXPECT_FALSE(fs::exists(dir / "road_sign_list.plist.tmp"));

    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(path, old);
    ASSERT_TRUE(writeRoadSignList(path.string(), courseSigns(), &error)) << error;
    EXPECT_EQ(fs::last_write_time(path), old) << "an unchanged list was rewritten";

    error.clear();
    EXPECT_FALSE(writeRoadSignList((dir / "missing" / "list.plist").string(), courseSigns(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(RoadSignList, AnEmptyTableStillGivesKeyOne) {
    Plist list(roadSignListXml({}));
    ASSERT_NE(list.root, nullptr);
    plist_t signs = plist_dict_get_item(list.root, "1");
    ASSERT_NE(signs, nullptr);
    EXPECT_EQ(plist_get_node_type(signs), PLIST_ARRAY);
    EXPECT_EQ(plist_array_get_size(signs), 0u);
}
