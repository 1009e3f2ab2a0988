#include "desktop/Screenshooter.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Director.h"

namespace desktop {

Screenshooter::Screenshooter() = default;
Screenshooter::~Screenshooter() = default;

platform::PixelImage Screenshooter::capture() {
    auto* director = platform::Director::getInstance();
    platform::Size frame = director->getFrameSize();
    platform::Size visible = director->getVisibleSize();
    int width = static_cast<int>(std::lround(frame.width));
    int height = static_cast<int>(std::lround(frame.height));
    if (width <= 0 || height <= 0 || visible.width <= 0 || visible.height <= 0) {
        platform::log("Screenshot: no frame size to draw at");
        return {};
    }
    if (!renderer_ || renderer_->getOutputWidth() != width || renderer_->getOutputHeight() != height) {
        renderer_ = platform::SdlRenderer::createSoftware(width, height);
        if (!renderer_) return {};
        // A shot is one frame now and then: tiles kept for frames to come would all stay,
        // and shots along a drive would hold every tile of the map it passed.
        renderer_->setTileFramesBeforeRelease(0);
    }
    platform::DrawList list;
    director->buildDrawList(list);
    renderer_->render(list, visible.width, visible.height);
    return renderer_->readPixels();
}

bool Screenshooter::shoot(const std::string& path) {
    platform::PixelImage image = capture();
    if (image.empty()) return false;
    return platform::savePng(image, path);
}

}  // namespace desktop
