#pragma once
// Gallery: a picture of every building of a country side by side on their tiles, with the
// tier numbers in front, for reviewing the art.
#include <filesystem>
#include <string>

#include "model/Country.h"

namespace tg {

class Gallery {
public:
    static constexpr int kWidth = 1800;
    static constexpr int kHeight = 1100;

    // Builds the gallery scene of `country` in the active scene and renders it into a PNG.
    // Needs a running engine with an OpenGL context; false (with a log line) otherwise.
    static bool Render(Country country, const std::filesystem::path& file, bool night = false,
                       int width = kWidth, int height = kHeight);
};

// `terraglob --gallery COUNTRY FILE`: starts the engine off-screen (its own throw-away data
// folder), renders the gallery and stops again. Returns the exit code: 0 done, 1 no picture
// could be made, 2 an unknown country.
int RunGallery(const std::string& country, const std::string& file);

}  // namespace tg
