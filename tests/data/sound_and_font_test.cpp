// "tap.wav" is a short, soft, click-free mono PCM sound; "Helvetica.ttf" is Liberation Sans.
#include "DataFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace datafiles;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

}  // namespace

TEST(TapSound, IsAShortMonoPcmClickThatStartsAndEndsSilent) {
    const std::string wav = readAll(dataPath("tap.wav"));
    ASSERT_GE(wav.size(), 44u) << "tap.wav missing or truncated";
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(wav, 4), wav.size() - 8) << "RIFF size must cover the file";
    EXPECT_EQ(wav.substr(8, 4), "WAVE");
    EXPECT_EQ(wav.substr(12, 4), "fmt ");
    EXPECT_EQ(le16(wav, 20), 1) << "PCM";
    EXPECT_EQ(le16(wav, 22), 1) << "mono";
    EXPECT_EQ(le32(wav, 24), 44100u);
    EXPECT_EQ(le32(wav, 28), 44100u * 2) << "byte rate";
    EXPECT_EQ(le16(wav, 32), 2) << "block align";
    EXPECT_EQ(le16(wav, 34), 16) << "bits per sample";
    ASSERT_EQ(wav.substr(36, 4), "data");
    const uint32_t bytes = le32(wav, 40);
    ASSERT_EQ(bytes, wav.size() - 44);
    const double ms = bytes / 2 / 44.1;
    EXPECT_GE(ms, 40);
    EXPECT_LE(ms, 60);

    int peak = 0;
    const size_t count = bytes / 2;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(int16_t(le16(wav, 44 + 2 * i)))));
    EXPECT_GT(peak, 32767 / 10) << "audible";
    EXPECT_LT(peak, 32767 / 2) << "soft, and never clipped";
    EXPECT_LT(std::abs(int(int16_t(le16(wav, 44)))), 500) << "no pop at the start";
    EXPECT_LT(std::abs(int(int16_t(le16(wav, 44 + 2 * (count - 1))))), 100) << "no pop at the end";
}

TEST(AppFont, HelveticaIsACopyOfLiberationSansRegular) {
    const std::string font = readAll(dataPath("Helvetica.ttf"));
    ASSERT_FALSE(font.empty()) << "Helvetica.ttf missing";
    EXPECT_EQ(font, readAll(VORD_ART_SOURCE_FONT));
}
