// Libraries below SDL print their own diagnostics on stderr (ALSA's probing of devices that
// are not there, for one). A normal run silences what it can; --verbose leaves it alone.
#pragma once

namespace desktop {

/// Call before SDL opens audio or video.
void silenceLibraryNoise();

}  // namespace desktop
