// GPU copies of our textures for one SDL_Renderer: uploaded once per texture id and version,
// dropped when a texture has not been drawn for a while (its Texture may be long gone). A large
// picture still in its file (the course map) is uploaded in tiles, only those drawn.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture;

class SdlTextureCache {
public:
    /// `minimumSide` > 0: sides shorter than it are enlarged by whole factors (nearest texel)
    /// on upload, which keeps the software renderer's triangle mapping within a fraction of
    /// a texel on tiny pictures.
    explicit SdlTextureCache(SDL_Renderer* renderer, int minimumSide = 0);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    /// The uploaded copy of `texture`, uploading it when new or changed; none when the
    /// picture is empty or the upload fails.
    SDL_Texture* get(const Texture& texture);
    /// Side of the tiles a large picture is drawn in. Each holds one more column and row
    /// of its neighbours' texels, so that tiles drawn edge to edge leave no seam.
    static constexpr int kTileSide = 512;
    /// Texels a tile holds along one side: `index` counts tiles along a picture of `size`.
    static int tileExtent(int size, int index);
    /// Whether `texture` is drawn in tiles: a large picture not decoded, read from its file.
    bool drawsInTiles(const Texture& texture) const;
    /// Makes sure the listed tiles (numbered row by row) are uploaded, reading the file once
    /// for all that are missing; false when the picture cannot be read.
    bool prepareTiles(const Texture& texture, const std::vector<int>& tiles);
    /// A tile made by prepareTiles, or none.
    SDL_Texture* tile(const Texture& texture, int index);
    /// A texture not drawn for this many frames is released; a later draw uploads it again.
    static constexpr std::uint64_t kUnusedFramesBeforeRelease = 120;
    /// Call once per frame: forgets uploads unused for several frames.
    void endFrame();
    /// Frames a tile out of sight is kept (kUnusedFramesBeforeRelease unless set); 0 gives
    /// back every tile the frame just drawn did not use.
    void setTileFramesBeforeRelease(std::uint64_t frames) { tileFramesBeforeRelease_ = frames; }
    /// Uploads held: whole textures and tiles.
    std::size_t size() const;
    /// The renderer's largest texture side (the shorter of its two limits); 0 when unlimited.
    int getMaxTextureSide() const;
    void clear();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct TileSet {
        std::uint64_t version = 0;
        int columns = 0, rows = 0;
        std::vector<Entry> tiles;
    };
    SDL_Texture* upload(const Texture& texture);
    SDL_Texture* uploadFromFile(const Texture& texture);
    TileSet& tileSetFor(const Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<std::uint64_t, TileSet> tileSets_;
    std::uint64_t frame_ = 0;
    std::uint64_t tileFramesBeforeRelease_ = kUnusedFramesBeforeRelease;
    int maxWidth_ = 0, maxHeight_ = 0;
    int minimumSide_ = 0;
};

}  // namespace platform
