#pragma once
// The OpenGL 3.3 core backend, over the context current when it is made (the window's).
#include <memory>

#include "engine/render/RenderBackend.h"

namespace tg {

// Null (with a log line) when no context is current or the shaders do not build.
std::unique_ptr<RenderBackend> CreateGlRenderBackend();

}  // namespace tg
