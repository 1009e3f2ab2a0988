// The tap sound every button plays, through the platform's sound-effect player.
#pragma once

class SoundManager {
public:
    /// Made on first use (start-up): preloads "tap.wav" and sets the effect volume to 0.7.
    static SoundManager* getInstance();
    /// Plays "tap.wav" once.
    void tabSound();

private:
    SoundManager();
};
