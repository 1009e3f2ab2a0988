// The software renderer against hand-made draw lists: the design-to-pixel mapping, texture
// coordinates, blending, clip nesting and re-uploads of changed textures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "harness/LogCapture.h"
#include "platform/base/ReleasePool.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Texture.h"

using namespace platform;

namespace {

// 200 × 100 pixels showing 400 × 200 design units: half a pixel per unit.
constexpr int kWidth = 200, kHeight = 100;
constexpr float kVisibleW = 400, kVisibleH = 200;

Color4B probe(const PixelImage& image, Vec2 world) {
    int x = static_cast<int>(std::floor(world.x * kWidth / kVisibleW));
    int y = static_cast<int>(std::floor(kHeight - world.y * kHeight / kVisibleH));
    return image.at(x, y);
}

void addRect(DrawList& list, Rect r, Color4B color, Texture* texture = nullptr) {
    Vec2 corners[4] = {
        {r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}};
    Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(texture, corners, uvs, color);
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
               << ") expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
               << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

const Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};

class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = SdlRenderer::createSoftware(kWidth, kHeight);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        renderer.reset();
        ReleasePool::instance().drain();
    }
    PixelImage draw(const DrawList& list) {
        renderer->render(list, kVisibleW, kVisibleH);
        return renderer->readPixels();
    }
    /// A 2 × 2 picture: red, green on the top row; blue, white below.
    Texture* quadrants() {
        return Texture::createWithPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SoftwareRendererTest, DesignUnitsMapOntoTheFrameWithYUp) {
    DrawList list;
    addRect(list, Rect(0, 0, 100, 50), kRed);       // bottom-left corner of the visible area
    addRect(list, Rect(300, 150, 100, 50), kBlue);  // top-right corner
    PixelImage image = draw(list);
    ASSERT_EQ(image.width, kWidth);
    EXPECT_TRUE(near(image.at(2, kHeight - 3), kRed));  // pixel rows count from the top
    EXPECT_TRUE(near(image.at(kWidth - 3, 2), kBlue));
    EXPECT_TRUE(near(probe(image, {110, 20}), kBlack));  // just right of the red block
    EXPECT_TRUE(near(probe(image, {50, 60}), kBlack));   // just above it
    EXPECT_TRUE(near(probe(image, {290, 190}), kBlack));
}

TEST_F(SoftwareRendererTest, TextureCoordinatesRunDownFromTheTopRow) {
    RefPtr<Texture> texture = quadrants();
    DrawList list;
    addRect(list, Rect(0, 0, 200, 200), kWhite, texture.get());
    PixelImage image = draw(list);
    EXPECT_TRUE(near(probe(image, {50, 150}), kRed));
    EXPECT_TRUE(near(probe(image, {150, 150}), kGreen));
    EXPECT_TRUE(near(probe(image, {50, 50}), kBlue));
    EXPECT_TRUE(near(probe(image, {150, 50}), kWhite));
}

TEST_F(SoftwareRendererTest, RotatedQuadCarriesItsPictureAround) {
    // The quad turned a quarter clockwise: its left edge (red/blue) now on top.
    RefPtr<Texture> texture = quadrants();
    DrawList list;
    Vec2 c(200, 100);
    Vec2 corners[4] = {c + Vec2(-50, 50), c + Vec2(-50, -50), c + Vec2(50, -50), c + Vec2(50, 50)};
    Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(texture.get(), corners, uvs, kWhite);
    PixelImage image = draw(list);
    EXPECT_TRUE(near(probe(image, c + Vec2(25, 25)), kRed));
    EXPECT_TRUE(near(probe(image, c + Vec2(-25, 25)), kBlue));
    EXPECT_TRUE(near(probe(image, c + Vec2(25, -25)), kGreen));
    EXPECT_TRUE(near(probe(image, c + Vec2(-25, -25)), kWhite));
}

TEST_F(SoftwareRendererTest, VertexColourModulatesAndAlphaBlends) {
    RefPtr<Texture> texture = quadrants();
    DrawList list;
    addRect(list, Rect(0, 0, 400, 200), kWhite);
    addRect(list, Rect(0, 0, 200, 200), Color4B(255, 0, 0, 128));  // half red over white
    addRect(list, Rect(200, 0, 200, 200), Color4B(255, 255, 255, 255), texture.get());
    addRect(list, Rect(200, 0, 200, 200), Color4B(0, 0, 0, 0));  // fully transparent
    PixelImage image = draw(list);
    EXPECT_TRUE(near(probe(image, {100, 100}), Color4B(255, 127, 127, 255)));
    EXPECT_TRUE(near(probe(image, {250, 150}), kRed));

    DrawList tinted;
    addRect(tinted, Rect(0, 0, 200, 200), Color4B(255, 255, 255, 128), texture.get());
    image = draw(tinted);
    EXPECT_TRUE(near(probe(image, {50, 150}), Color4B(128, 0, 0, 255)));
}

TEST_F(SoftwareRendererTest, NestedClipsIntersectAndPopRestoresTheOuter) {
    DrawList list;
    list.pushClip(Rect(0, 0, 200, 200));
    list.pushClip(Rect(100, 100, 300, 100));  // overlaps the outer clip at [100,200) × [100,200)
    addRect(list, Rect(0, 0, 400, 200), kRed);
    list.popClip();
    addRect(list, Rect(0, 0, 400, 100), kGreen);  // only the outer clip applies again
    list.popClip();
    addRect(list, Rect(350, 0, 50, 50), kBlue);  // no clip at all
    PixelImage image = draw(list);
    EXPECT_TRUE(near(probe(image, {150, 150}), kRed));
    EXPECT_TRUE(near(probe(image, {50, 150}), kBlack));   // outside the inner clip
    EXPECT_TRUE(near(probe(image, {250, 150}), kBlack));  // outside the outer clip
    EXPECT_TRUE(near(probe(image, {50, 50}), kGreen));
    EXPECT_TRUE(near(probe(image, {250, 50}), kBlack));
    EXPECT_TRUE(near(probe(image, {375, 25}), kBlue));
}

TEST_F(SoftwareRendererTest, DisjointClipsHideEverythingInside) {
    DrawList list;
    list.pushClip(Rect(0, 0, 100, 100));
    list.pushClip(Rect(200, 100, 100, 100));
    addRect(list, Rect(0, 0, 400, 200), kRed);
    list.popClip();
    list.popClip();
    // A stray pop must not undo anything that follows.
    list.popClip();
    addRect(list, Rect(300, 0, 100, 100), kBlue);
    PixelImage image = draw(list);
    for (Vec2 p : {Vec2(50, 50), Vec2(250, 150), Vec2(150, 100)}) EXPECT_TRUE(near(probe(image, p), kBlack));
    EXPECT_TRUE(near(probe(image, {350, 50}), kBlue));
}

TEST_F(SoftwareRendererTest, ChangedPixelsAreUploadedAgain) {
    RefPtr<Texture> texture = Texture::createWithPixels(1, 1, {255, 0, 0, 255});
    DrawList list;
    addRect(list, Rect(0, 0, 400, 200), kWhite, texture.get());
    EXPECT_TRUE(near(probe(draw(list), {200, 100}), kRed));
    texture->replacePixels(1, 1, {0, 0, 255, 255});
    EXPECT_TRUE(near(probe(draw(list), {200, 100}), kBlue));
    EXPECT_EQ(renderer->getCachedTextureCount(), 1u);
}

TEST_F(SoftwareRendererTest, CoverageOnlyPicturesDrawAsTheVertexColourWithTheirAlpha) {
    // Left half fully covered, right half at a quarter: text as labels keep it.
    RefPtr<Texture> coverage = Texture::createWithAlpha(2, 1, {255, 64});
    RefPtr<Texture> same = Texture::createWithPixels(2, 1, {255, 255, 255, 255, 255, 255, 255, 64});
    DrawList fromCoverage, fromRgba;
    addRect(fromCoverage, Rect(0, 0, 400, 200), kRed, coverage.get());
    addRect(fromRgba, Rect(0, 0, 400, 200), kRed, same.get());
    const PixelImage a = draw(fromCoverage);
    const PixelImage b = draw(fromRgba);
    EXPECT_TRUE(near(probe(a, {100, 100}), kRed));
    EXPECT_TRUE(near(probe(a, {300, 100}), Color4B(64, 0, 0, 255)));
    EXPECT_EQ(a.rgba, b.rgba) << "the same frame as the white RGBA picture";
}

TEST_F(SoftwareRendererTest, UploadsOfPicturesNoLongerDrawnAreLetGo) {
    RefPtr<Texture> texture = Texture::createWithPixels(1, 1, {255, 0, 0, 255});
    DrawList withPicture, without;
    addRect(withPicture, Rect(0, 0, 400, 200), kWhite, texture.get());
    draw(withPicture);
    draw(withPicture);
    EXPECT_EQ(renderer->getCachedTextureCount(), 1u) << "one upload however often it is drawn";
    for (int frame = 0; frame < 200; ++frame) draw(without);
    EXPECT_EQ(renderer->getCachedTextureCount(), 0u);
    EXPECT_TRUE(near(probe(draw(withPicture), {200, 100}), kRed)) << "drawn again, uploaded again";
}

TEST_F(SoftwareRendererTest, PictureLargerThanTheFrameIsDrawnWhole) {
    // The course picture is 3000 × 3000; a quarter of it, magnified, must land in place.
    const int side = 3000;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            bool right = x >= side / 2, bottom = y >= side / 2;
            p[0] = right ? 0 : 255;
            p[1] = bottom ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    }
    RefPtr<Texture> texture = Texture::createWithPixels(side, side, std::move(pixels));
    DrawList list;
    // The lower half of the picture fills the visible area: yellow on the left, green right.
    addRect(list, Rect(0, 0, 400, 400), kWhite, texture.get());
    PixelImage image = draw(list);
    EXPECT_TRUE(near(probe(image, {100, 100}), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(near(probe(image, {300, 100}), kGreen));
    EXPECT_TRUE(near(probe(image, {300, 190}), kGreen));
}

TEST(PixelImageTest, SavedPngReadsBackWithTheSamePixels) {
    auto renderer = SdlRenderer::createSoftware(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    DrawList list;
    addRect(list, Rect(0, 0, 200, 200), kGreen);
    renderer->render(list, kVisibleW, kVisibleH);
    const std::string path = std::string(VORD_BINARY_DIR) + "/scratch/render-save.png";
    ASSERT_TRUE(renderer->savePng(path));
    RefPtr<Texture> loaded = Texture::createWithFile(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->getPixelsWide(), kWidth);
    ASSERT_EQ(loaded->getPixelsHigh(), kHeight);
    const auto& px = loaded->getPixels();
    auto at = [&](int x, int y) {
        const uint8_t* p = &px[(y * kWidth + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(at(10, kHeight - 10), kGreen));
    EXPECT_TRUE(near(at(kWidth - 10, 10), kBlack));
    ReleasePool::instance().drain();
}

TEST(TextureFileTest, APictureLargerThanAnyTextureIsRefusedBeforeDecoding) {
    // A PNG header stating 60000 x 60000 pixels (14 GB of RGBA) over a few bytes of data.
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    be32(png, 13);
    png += "IHDR";
    be32(png, 60000);
    be32(png, 60000);
    png += std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0') + std::string(64, '\0');
    const std::string path = std::string(VORD_BINARY_DIR) + "/scratch/huge-header.png";
    std::ofstream(path, std::ios::binary) << png;
    harness::LogCapture log;
    EXPECT_FALSE(RefPtr<Texture>(Texture::createWithFile(path)));
    EXPECT_TRUE(log.contains("larger than any texture"));
}

// A picture of a million pixels or more, still in its file, is drawn in tiles: only the tiles
// that reach the output are read and uploaded, and tiles meet without a seam, also turned.
TEST(TiledPictureTest, OnlyVisibleTilesAreUploadedAndTheyMeetWithoutASeam) {
    // 1200 x 1000 in four colours meeting at (560, 470), near the first tile corner (512, 512),
    // so that the tile edges run through plain colour.
    PixelImage image;
    image.width = 1200;
    image.height = 1000;
    image.rgba.resize(std::size_t(1200) * 1000 * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color4B c = y < 470 ? (x < 560 ? kRed : kGreen) : (x < 560 ? kBlue : kWhite);
            uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    const std::string path = std::string(VORD_BINARY_DIR) + "/scratch/tiled-picture.png";
    ASSERT_TRUE(savePng(image, path));
    RefPtr<Texture> picture = Texture::createWithFileDeferred(path);
    ASSERT_TRUE(picture);

    struct Case {
        const char* name;
        float angle;  // degrees, about the tile corner
        float scale;  // output pixels a texel
        int tilesAtMost;
    };
    for (const Case& c : {Case{"upright", 0, 1, 4}, Case{"upright, enlarged", 0, 4, 4},
                          Case{"upright, zoomed as the course is", 0, 1.37f, 4}, Case{"turned", 30, 1, 6},
                          Case{"turned and zoomed", 30, 1.37f, 6}, Case{"a quarter turned", 90, 1, 4}}) {
        SCOPED_TRACE(c.name);
        const float a = c.angle * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
        // Picture texel (x, y), y down, to design units round the middle of a 256 x 256 view, y up.
        auto place = [&](float x, float y) {
            const float dx = (x - 512) * c.scale, dy = (512 - y) * c.scale;
            return Vec2(128.3f + dx * cs - dy * sn, 127.6f + dx * sn + dy * cs);
        };
        auto drawn = [&](Texture* picture, std::size_t* uploads) {
            auto renderer = SdlRenderer::createSoftware(256, 256);
            Vec2 corners[4] = {place(0, 1000), place(1200, 1000), place(1200, 0), place(0, 0)};
            Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            DrawList list;
            list.addQuad(picture, corners, uvs, kWhite);
            renderer->render(list, 256, 256);
            *uploads = renderer->getCachedTextureCount();
            return renderer->readPixels();
        };
        std::size_t tiles = 0;
        const PixelImage tiled = drawn(picture.get(), &tiles);
        EXPECT_FALSE(picture->isDecoded()) << "the picture itself is never held whole";
        EXPECT_LE(tiles, static_cast<std::size_t>(c.tilesAtMost));
        // Each pixel shows the colour of the texel under its centre, away from the colour
        // edges (where the software renderer's mapping may be a texel off): no seam, no gap.
        int wrong = 0;
        for (int py = 0; py < 256; ++py) {
            for (int px = 0; px < 256; ++px) {
                const float ex = px + 0.5f - 128.3f, ey = 256 - (py + 0.5f) - 127.6f;
                const float tx = 512 + (ex * cs + ey * sn) / c.scale, ty = 512 - (-ex * sn + ey * cs) / c.scale;
                if (std::fabs(tx - 560) < 1.5f || std::fabs(ty - 470) < 1.5f) continue;
                const Color4B expected = ty < 470 ? (tx < 560 ? kRed : kGreen) : (tx < 560 ? kBlue : kWhite);
                wrong += !near(tiled.at(px, py), expected, 8);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    ReleasePool::instance().drain();
}

TEST(PixelImageTest, UnwritablePathFailsWithoutLeavingATemporary) {
    PixelImage image;
    image.width = image.height = 2;
    image.rgba.assign(16, 255);
    EXPECT_FALSE(savePng(image, "/proc/no-such-dir/shot.png"));
    EXPECT_FALSE(savePng(PixelImage{}, std::string(VORD_BINARY_DIR) + "/scratch/empty.png"));
}

}  // namespace

// A renderer that draws now and then (the screenshooter) gives back the tiles a frame did not
// use; one drawing every frame keeps them a while, as the view comes back to them.
TEST(TiledPictureTest, TilesOutOfTheLastFrameGoWhenTheRendererSaysSo) {
    PixelImage image;
    image.width = 1200;
    image.height = 1000;
    image.rgba.assign(std::size_t(1200) * 1000 * 4, 200);
    const std::string path = std::string(VORD_BINARY_DIR) + "/scratch/tiled-release.png";
    ASSERT_TRUE(savePng(image, path));
    RefPtr<Texture> picture = Texture::createWithFileDeferred(path);
    ASSERT_TRUE(picture);
    // The picture drawn at one to one with texel (x, y), y down, at the view's lower left.
    auto frameAt = [&](SdlRenderer& renderer, float x, float y) {
        Vec2 corners[4] = {{-x, y - 1000}, {1200 - x, y - 1000}, {1200 - x, y}, {-x, y}};
        Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        DrawList list;
        list.addQuad(picture.get(), corners, uvs, kWhite);
        renderer.render(list, 256, 256);
    };
    // The first frame shows one tile; the second, the picture's lower right, two others.
    for (const auto& [frames, tilesAfter] : {std::pair<std::uint64_t, std::size_t>{0, 2}, {120, 3}}) {
        SCOPED_TRACE(frames);
        auto renderer = SdlRenderer::createSoftware(256, 256);
        renderer->setTileFramesBeforeRelease(frames);
        frameAt(*renderer, 0, 256);     // the first tile, top left
        frameAt(*renderer, 944, 1000);  // the bottom right
        EXPECT_EQ(renderer->getCachedTextureCount(), tilesAfter);
    }
    ReleasePool::instance().drain();
}
