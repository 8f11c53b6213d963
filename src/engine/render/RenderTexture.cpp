#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/Renderer.h"

namespace tg {
namespace {
std::atomic<std::uint64_t> g_nextTargetId{1};
}

// Sizes are kept to what any GL 3.3 driver can allocate.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(std::clamp(width, 1, 8192)),
      _height(std::clamp(height, 1, 8192)),
      _depthBits(depthBits),
      _id(g_nextTargetId++) {}

RenderTexture::~RenderTexture() {
    Renderer::ForgetTarget(_id);
}

}  // namespace tg
