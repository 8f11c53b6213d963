#include "engine/render/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

namespace tg {
namespace {

// An SDL stream that appends to a byte vector.
struct VectorSink {
    std::vector<std::uint8_t>* out;
    std::size_t pos = 0;
};

Sint64 SinkSize(SDL_RWops* rw) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    return static_cast<Sint64>(s->out->size());
}

Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos)
                                          : static_cast<Sint64>(s->out->size());
    Sint64 to = base + offset;
    if (to < 0) return -1;
    s->pos = static_cast<std::size_t>(to);
    return to;
}

std::size_t SinkRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

std::size_t SinkWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t n) {
    auto* s = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    std::size_t bytes = size * n;
    if (s->pos + bytes > s->out->size()) s->out->resize(s->pos + bytes);
    std::memcpy(s->out->data() + s->pos, data, bytes);
    s->pos += bytes;
    return n;
}

int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Texture2D& t) {
    std::vector<std::uint8_t> out;
    if (t.width() <= 0 || t.height() <= 0) {
        Debug::LogError("PNG: nothing to encode (empty picture)");
        return out;
    }
    bool rgba = t.format() == TextureFormat::RGBA32;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, t.width(), t.height(), rgba ? 32 : 24,
                                       rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Debug::LogError(std::string("PNG: no surface: ") + SDL_GetError());
        return out;
    }
    // Texture rows run bottom-up, PNG rows top-down.
    auto rowBytes = static_cast<std::size_t>(t.width() * t.channels());
    for (int y = 0; y < t.height(); ++y) {
        const std::uint8_t* src =
            t.pixels().data() + static_cast<std::size_t>(t.height() - 1 - y) * rowBytes;
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, src,
                    rowBytes);
    }
    VectorSink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->hidden.unknown.data1 = &sink;
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Debug::LogError(std::string("PNG: encoding failed: ") + IMG_GetError());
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) return fail(std::string("unreadable PNG: ") + IMG_GetError());
    bool alpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->palette;
    SDL_Surface* s =
        SDL_ConvertSurfaceFormat(loaded, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!s) return fail(std::string("PNG conversion failed: ") + SDL_GetError());
    Texture2D t(s->w, s->h, alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    auto rowBytes = static_cast<std::size_t>(t.width() * t.channels());
    for (int y = 0; y < t.height(); ++y) {
        std::memcpy(t.pixels().data() + static_cast<std::size_t>(t.height() - 1 - y) * rowBytes,
                    static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch, rowBytes);
    }
    SDL_FreeSurface(s);
    return t;
}

bool PngCodec::Save(const Texture2D& texture, const std::filesystem::path& path) {
    auto bytes = Encode(texture);
    if (bytes.empty()) return false;
    // Written beside and renamed over, so a failed write never leaves half a picture.
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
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
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                    std::istreambuf_iterator<char>());
    std::string error;
    auto t = Decode(bytes, &error);
    if (!t) Debug::LogError("PNG: " + path.string() + ": " + error);
    return t;
}

}  // namespace tg
