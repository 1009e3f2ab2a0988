/*
 * Counts each frame and ignores the list and its sizes.
 */
#include "platform/render/NullRenderer.h"

namespace platform {

void NullRenderer::render(const DrawList&, float, float) { ++frames_; }

}  // namespace platform
