#pragma once
// RenderBackend: where pictures are made. The GL backend draws; the null backend (headless)
// draws nothing and reads back black.
#include <cstdint>

#include "engine/render/CameraFrame.h"
#include "engine/render/Texture2D.h"

namespace tg {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool drawsPixels() const = 0;
    // Start and end of a frame of camera renders (the window is cleared at the start).
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void EndFrame() = 0;
    // Draws one camera; returns the number of draw calls made.
    virtual int Render(const CameraFrame& frame) = 0;
    // Binds a camera's destination for drawing on top of it (after Render).
    virtual void BindDestination(RenderTexture* target, int width, int height) = 0;
    // Reads an RGB rectangle (already clipped to the surface) of a target or the window.
    virtual void ReadPixels(RenderTexture* target, int x, int y, Texture2D& into, int intoX,
                            int intoY, int w, int h) = 0;
    // GPU names for other drawing code (0 when there is none).
    virtual unsigned NativeTexture(const Texture2D& t) = 0;
    virtual unsigned NativeTexture(RenderTexture& t) = 0;
    // A mesh, target or texture is gone; drop its GPU copy.
    virtual void ForgetMesh(std::uint64_t id) = 0;
    virtual void ForgetTarget(std::uint64_t id) = 0;
    virtual void ForgetTexture(std::uint64_t id) = 0;
};

}  // namespace tg
