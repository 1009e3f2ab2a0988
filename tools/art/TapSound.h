// The tap sound: a short, soft click synthesised as 16-bit mono PCM at 44.1 kHz.
#pragma once

#include <string>

namespace art {

constexpr int kTapSampleRate = 44100;
constexpr int kTapMilliseconds = 50;

/// The complete WAV file (RIFF header and samples); the same bytes on every run.
std::string tapWav();

}  // namespace art
