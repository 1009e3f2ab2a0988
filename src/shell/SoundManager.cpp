/*
 * Wraps the shared effect player in a single lazily made object, whose constructor preloads the
 * tap sound so that later taps only have to play it.
 */
#include "shell/SoundManager.h"

#include "platform/audio/SoundEffectPlayer.h"

namespace {
constexpr const char* kTapSound = "tap.wav";
}

SoundManager* SoundManager::getInstance() {
    // Not deleted anywhere, so the pointer stays valid until the process ends.
    static SoundManager* instance = new SoundManager();
    return instance;
}

SoundManager::SoundManager() {
    auto& player = platform::SoundEffectPlayer::getInstance();
    player.preloadEffect(kTapSound);
    player.setEffectsVolume(0.7f);
}

void SoundManager::tabSound() {
    platform::SoundEffectPlayer::getInstance().playEffect(kTapSound, false, 1.0f, 0.0f, 1.0f);
}
