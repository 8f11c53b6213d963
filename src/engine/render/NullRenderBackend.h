#pragma once
// NullRenderBackend: the headless backend. Frames are gathered and counted, nothing is drawn,
// and read-back gives black.
#include "engine/render/RenderBackend.h"

namespace tg {

class NullRenderBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return false; }
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    int Render(const CameraFrame&) override { return 0; }
    void BindDestination(RenderTexture*, int, int) override {}
    void ReadPixels(RenderTexture*, int, int, Texture2D&, int, int, int, int) override {}
    unsigned NativeTexture(const Texture2D&) override { return 0; }
    unsigned NativeTexture(RenderTexture&) override { return 0; }
    void ForgetMesh(std::uint64_t) override {}
    void ForgetTarget(std::uint64_t) override {}
    void ForgetTexture(std::uint64_t) override {}
};

}  // namespace tg
