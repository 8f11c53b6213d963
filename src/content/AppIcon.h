#pragma once
// AppIcon: the program's icon for the desktop's menus, drawn from the game's own art: Egypt's
// landmark on its tile under the sky, in a rounded square.
#include <array>
#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"

namespace tg {

class AppIcon {
public:
    // The sizes of the desktop's icon theme folders, in pixels.
    static constexpr std::array<int, 8> kSizes{16, 24, 32, 48, 64, 128, 256, 512};

    // Renders the icon at `size` pixels square, RGBA with clear corners. Needs a running engine
    // with an OpenGL context; an empty picture (with a log line) otherwise.
    static Texture2D Render(int size);
    // The picture scaled to `size` pixels square, filtered so small sizes stay smooth.
    static Texture2D Scaled(const Texture2D& picture, int size);
};

// `terraglob --icons FOLDER`: writes FOLDER/terraglob-N.png for every size above, off-screen, and
// ends. Returns the exit code: 0 done, 1 when a picture could not be made or written.
int RunIcons(const std::string& folder);

}  // namespace tg
