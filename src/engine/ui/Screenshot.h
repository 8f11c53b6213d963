#pragma once
// Screenshot: saves the finished frame (the default framebuffer, read back before it is shown)
// as a 24-bit PNG. A request waits for the next frame's UiRenderer::Render, the last drawing
// of the frame; headless there is nothing to read and the request fails.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tg {

class Screenshot {
public:
    // Asks for the picture of the frame about to be drawn.
    static void Request(const std::filesystem::path& file);
    static bool pending();
    // Drops a request that was never served.
    static void Cancel();
    // The outcome of the last request once it was served: empty on success, else the error.
    static std::optional<std::string> TakeResult();
    // The frame is drawn: serve a pending request (UiRenderer::Render calls this).
    static void FrameRendered();

    // Reads the default framebuffer now; rows bottom first, 3 bytes a pixel.
    static bool ReadFramebuffer(int width, int height, std::vector<std::uint8_t>& rgb,
                                std::string& error);
    // Writes RGB rows (bottom first) as a PNG.
    static bool WritePng(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& rgb, std::string& error);
    // ReadFramebuffer at the screen size, then WritePng.
    static bool Capture(const std::filesystem::path& file, std::string& error);
};

}  // namespace tg
