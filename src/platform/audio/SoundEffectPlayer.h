// Sound effects through SDL2_mixer: preload, a volume for all effects, play once with
// pitch, pan and gain. Where no audio device can be opened (or SDL_AUDIODRIVER is
// "dummy") it stays silent and says so once; calls still succeed and return ids.
#pragma once

#include <functional>
#include <map>
#include <string>

struct Mix_Chunk;

namespace platform {

class SoundEffectPlayer {
public:
    static SoundEffectPlayer& getInstance();
    ~SoundEffectPlayer();

    /// Loads the effect now so the first play does not wait; false when the file cannot be read.
    bool preloadEffect(const std::string& fileName);
    void unloadEffect(const std::string& fileName);

    /// 0 (silent) to 1 (full), for every effect.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return volume_; }

    /// Plays the effect (loading it if needed). Pitch scales the speed (1 = as recorded),
    /// pan runs from −1 (left) to 1 (right), gain scales the volume. Returns a non-zero id,
    /// or 0 when the file cannot be read.
    unsigned playEffect(const std::string& fileName, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();

    /// True once an audio device is open.
    bool isAudible() const { return audible_; }

    /// Told of every play (file name and id), audible or not: tests and dumps watch it.
    using PlayObserver = std::function<void(const std::string& fileName, unsigned id)>;
    void setPlayObserver(PlayObserver observer) { observer_ = std::move(observer); }

    /// Frees every effect and closes the device.
    void end();

private:
    SoundEffectPlayer() = default;
    bool ensureDevice();
    Mix_Chunk* chunkFor(const std::string& fullPath, float pitch);

    bool triedDevice_ = false;
    bool audible_ = false;
    float volume_ = 1;
    unsigned nextId_ = 0;
    /// Chunks by full path and pitch (a changed pitch is a resampled copy).
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
    /// Playing channel by effect id.
    std::map<unsigned, int> channels_;
    PlayObserver observer_;
};

}  // namespace platform
