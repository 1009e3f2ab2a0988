#include "platform/audio/SoundEffectPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"

namespace platform {

namespace {
/// Pitches are kept per thousandth so that 1.0 and 1.0000001 share a chunk.
int pitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 1000)); }

/// A copy of a 16-bit chunk played `pitch` times faster (linear interpolation).
Mix_Chunk* resampleChunk(const Mix_Chunk* source, float pitch, int channels) {
    const std::size_t frameBytes = sizeof(int16_t) * channels;
    const std::size_t frames = source->alen / frameBytes;
    const std::size_t outFrames = std::max<std::size_t>(1, static_cast<std::size_t>(frames / pitch));
    auto* out = static_cast<Uint8*>(SDL_malloc(outFrames * frameBytes));
    if (!out) return nullptr;
    const auto* in = reinterpret_cast<const int16_t*>(source->abuf);
    auto* dst = reinterpret_cast<int16_t*>(out);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = f * static_cast<double>(pitch);
        const std::size_t i = std::min(frames - 1, static_cast<std::size_t>(at));
        const std::size_t j = std::min(frames - 1, i + 1);
        const double t = at - i;
        for (int c = 0; c < channels; ++c)
            dst[f * channels + c] = static_cast<int16_t>(in[i * channels + c] * (1 - t) + in[j * channels + c] * t);
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(out, static_cast<Uint32>(outFrames * frameBytes));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}
}  // namespace

SoundEffectPlayer& SoundEffectPlayer::getInstance() {
    static SoundEffectPlayer player;
    return player;
}

SoundEffectPlayer::~SoundEffectPlayer() { end(); }

bool SoundEffectPlayer::ensureDevice() {
    if (triedDevice_) return audible_;
    triedDevice_ = true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        logInfo("Sound: audio driver is \"dummy\"; sound effects are silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo("Sound: no audio device (%s); sound effects are silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        logInfo("Sound: cannot open audio (%s); sound effects are silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    audible_ = true;
    return true;
}

Mix_Chunk* SoundEffectPlayer::chunkFor(const std::string& fullPath, float pitch) {
    const auto key = std::make_pair(fullPath, pitchKey(pitch));
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (key.second == 1000) {
        chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) log("Sound: cannot load \"%s\": %s", fullPath.c_str(), Mix_GetError());
    } else {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_Chunk* base = chunkFor(fullPath, 1.0f);
        if (base && Mix_QuerySpec(&frequency, &format, &channels) && format == AUDIO_S16SYS)
            chunk = resampleChunk(base, pitch, channels);
        else if (base) chunk = base;  // an unexpected device format plays at the recorded pitch
        if (chunk == base) return base;
    }
    if (chunk) chunks_[key] = chunk;
    return chunk;
}

bool SoundEffectPlayer::preloadEffect(const std::string& fileName) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (fullPath.empty()) {
        log("Sound: no effect \"%s\"", fileName.c_str());
        return false;
    }
    if (!ensureDevice()) return true;
    return chunkFor(fullPath, 1.0f) != nullptr;
}

void SoundEffectPlayer::unloadEffect(const std::string& fileName) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->first.first == fullPath) {
            if (audible_) {
                // A chunk still playing must be stopped before it is freed.
                for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
                    if (Mix_GetChunk(channel) == it->second && Mix_Playing(channel)) Mix_HaltChannel(channel);
            }
            Mix_FreeChunk(it->second);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundEffectPlayer::setEffectsVolume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }

unsigned SoundEffectPlayer::playEffect(const std::string& fileName, bool loop, float pitch, float pan, float gain) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (fullPath.empty()) {
        log("Sound: no effect \"%s\"", fileName.c_str());
        return 0;
    }
    const unsigned id = ++nextId_;
    if (ensureDevice()) {
        Mix_Chunk* chunk = chunkFor(fullPath, pitch > 0 ? pitch : 1.0f);
        if (!chunk) return 0;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel >= 0) {
            Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * volume_ * std::clamp(gain, 0.f, 1.f))));
            const float p = std::clamp(pan, -1.f, 1.f);
            Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 - p))),
                           static_cast<Uint8>(std::lround(255 * std::min(1.f, 1 + p))));
            channels_[id] = channel;
        }
    }
    if (observer_) observer_(fileName, id);
    return id;
}

void SoundEffectPlayer::stopEffect(unsigned id) {
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    if (audible_) Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void SoundEffectPlayer::stopAllEffects() {
    if (audible_) Mix_HaltChannel(-1);
    channels_.clear();
}

void SoundEffectPlayer::end() {
    stopAllEffects();
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    if (audible_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audible_ = false;
    triedDevice_ = false;
}

}  // namespace platform
