/*
 * Converts between PNG bytes and textures in memory, and wraps both directions for files. Encode
 * and Decode each reverse the row order, since textures start at the bottom row and PNG at the
 * top. Save runs Encode and then replaces the target by a rename; Load reads the whole file and
 * runs Decode. Decode reports its reason through `error` without logging, and Load adds the path
 * and logs it.
 */
#include "engine/render/PngCodec.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

namespace tg {
namespace {

// Output callback for the stb writer: `context` is the vector given to the write call, and each
// chunk is added at its end.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Texture2D& t) {
    std::vector<std::uint8_t> out;
    if (t.width() <= 0 || t.height() <= 0) {
        Debug::LogError("PNG: nothing to encode (empty picture)");
        return out;
    }
    // Texture rows run bottom-up, PNG rows top-down: hand the rows over from the last one back.
    const int rowBytes = t.width() * t.channels();
    // The negative stride makes stb step backwards from here. For a 4x3 RGB picture a row is 12
    // bytes, so rows are read at offsets 24, 12 and 0.
    const std::uint8_t* lastRow = t.pixels().data() + static_cast<std::size_t>(t.height() - 1) *
                                                          static_cast<std::size_t>(rowBytes);
    if (!stbi_write_png_to_func(Append, &out, t.width(), t.height(), t.channels(), lastRow,
                                -rowBytes)) {
        Debug::LogError("PNG: encoding failed");
        out.clear();
    }
    return out;
}

std::optional<Texture2D> PngCodec::Decode(const std::vector<std::uint8_t>& bytes,
                                          std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Texture2D> {
        if (error) *error = why;
        return std::nullopt;
    };
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return fail("not a PNG file");
    // stb takes the length as an int, so a larger size must be turned away before the cast.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail("PNG file too large");
    const auto size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the header facts, because the channel count must be known before choosing the
    // format to decode into.
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels))
        return fail(std::string("unreadable PNG: ") + stbi_failure_reason());
    // Grey widens to RGB; any transparency (an alpha channel or a transparent palette entry) to
    // RGBA.
    const bool alpha = channels == 2 || channels == 4;
    // Grey (1) and RGB (3) become 3 channels, grey with alpha (2) and RGBA (4) become 4.
    const int want = alpha ? 4 : 3;
    // stb writes the file's own channel count to `channels`, not the converted one, so the row
    // size below must use `want`. The deleter frees the buffer on every return.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, want), stbi_image_free);
    if (!pixels) return fail(std::string("unreadable PNG: ") + stbi_failure_reason());
    Texture2D t(w, h, alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    const auto rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(want);
    // In a picture 3 rows high, file row 0 lands in texture row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(t.pixels().data() + static_cast<std::size_t>(h - 1 - y) * rowBytes,
                    pixels.get() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    return t;
}

bool PngCodec::Save(const Texture2D& texture, const std::filesystem::path& path) {
    auto bytes = Encode(texture);
    // Encode has already logged why, so nothing is added here.
    if (bytes.empty()) return false;
    // Written beside and renamed over, so a failed write never leaves half a picture.
    std::filesystem::path temp = path;
    // Staying in the same folder keeps the rename within one file system.
    temp += ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a late write error shows in the stream state
        // before the rename. A failed open is caught by the same check.
        f.close();
        if (!f) {
            Debug::LogError("PNG: could not write " + path.string());
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Debug::LogError("PNG: could not write " + path.string() + ": " + ec.message());
        // This overwrites `ec`, so the rename's message has to be logged first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<Texture2D> PngCodec::Load(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Debug::LogError("PNG: could not open " + path.string());
        return std::nullopt;
    }
    // An empty file gives no bytes and fails Decode's signature check.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                    std::istreambuf_iterator<char>());
    std::string error;
    auto t = Decode(bytes, &error);
    if (!t) Debug::LogError("PNG: " + path.string() + ": " + error);
    return t;
}

}  // namespace tg
