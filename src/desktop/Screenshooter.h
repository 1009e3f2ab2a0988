// Screenshots: the running scene and the host overlay drawn by a software renderer at the
// device frame size, in the window and headless alike.
#pragma once

#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace platform {
class SdlRenderer;
}

namespace desktop {

class Screenshooter {
public:
    Screenshooter();
    ~Screenshooter();
    /// The current frame as the device would show it; empty when nothing can be drawn.
    platform::PixelImage capture();
    /// capture() written as a PNG file; false (logged) when it cannot be written.
    bool shoot(const std::string& path);

private:
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

}  // namespace desktop
