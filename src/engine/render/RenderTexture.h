#pragma once
// RenderTexture: an off-screen target a camera can draw into (colour and a depth buffer).
// The GPU side is made on first use and dropped with the object.
#include <cstdint>

namespace tg {

class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    int depthBits() const { return _depthBits; }
    std::uint64_t id() const { return _id; }

private:
    int _width, _height, _depthBits;
    std::uint64_t _id;
};

}  // namespace tg
