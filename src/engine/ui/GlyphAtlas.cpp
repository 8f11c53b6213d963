/*
 * Turns a face and glyph index into a cached rectangle on a coverage page, and mirrors changed
 * pages to OpenGL textures. On a miss, Get renders the glyph, has Place find room, copies the
 * pixels in and marks the page dirty; GlPage uploads a dirty page when its texture is asked for.
 * An Entry pointer holds until Clear, which Place also calls when the pages run out, so a Get can
 * invalidate entries handed out earlier.
 */
#include "engine/ui/GlyphAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/UiTexture.h"

namespace tg {
namespace {

constexpr int kPad = 1;        // empty pixels around each glyph, so filtering never bleeds
constexpr int kMaxPages = 16;  // past this the atlas starts over (a flood of distinct glyphs)

struct Page {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(
        static_cast<std::size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize, 0);
    // Blocks sit left to right from shelfY; shelfH is the tallest so far and decides where the
    // next shelf starts.
    int shelfY = 0, shelfH = 0, cursorX = 0;  // shelf packing
    bool dirty = true;
    unsigned int gl = 0;
    std::uint32_t context = 0;
};

struct State {
    std::vector<Page> pages;
    // Keyed by the face's address, so entries must be cleared before faces are freed, or a new
    // face at the same address would find old glyphs.
    std::map<std::pair<const void*, unsigned>, GlyphAtlas::Entry> entries;
};

State& S() {
    static State s;
    return s;
}

// Finds room for a w x h block; false when no page has it.
bool Place(int w, int h, int& page, int& x, int& y) {
    auto& pages = S().pages;
    if (w > GlyphAtlas::kPageSize || h > GlyphAtlas::kPageSize) return false;
    // Only the last page is tried; failing that, the second pass has a fresh page, which fits any
    // block that passed the size check.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages.empty()) {
            Page& p = pages.back();
            // With cursorX at 1010 and w at 20, the sum 1030 passes 1024, so the block starts a
            // new shelf.
            if (p.cursorX + w > GlyphAtlas::kPageSize) {  // next shelf
                p.shelfY += p.shelfH;
                p.shelfH = 0;
                p.cursorX = 0;
            }
            if (p.shelfY + h <= GlyphAtlas::kPageSize) {
                page = static_cast<int>(pages.size()) - 1;
                x = p.cursorX;
                y = p.shelfY;
                p.cursorX += w;
                p.shelfH = std::max(p.shelfH, h);
                return true;
            }
        }
        if (static_cast<int>(pages.size()) >= kMaxPages) {
            Debug::LogWarning("Glyph atlas full: starting over");
            GlyphAtlas::Clear();
        }
        pages.emplace_back();
    }
    return false;
}

}  // namespace

const GlyphAtlas::Entry* GlyphAtlas::Get(FontFace* face, unsigned glyph) {
    if (!face) return nullptr;
    auto key = std::make_pair(static_cast<const void*>(face), glyph);
    auto& entries = S().entries;
    if (auto it = entries.find(key); it != entries.end()) return &it->second;

    FontFace::Bitmap b;
    // A failed render is not cached, so the next call tries again.
    if (!face->Render(glyph, b)) return nullptr;
    Entry e;
    int page = -1, px = 0, py = 0;
    if (b.width > 0 && b.rows > 0 && Place(b.width + 2 * kPad, b.rows + 2 * kPad, page, px, py)) {
        Page& p = S().pages[static_cast<std::size_t>(page)];
        // Rows step by pitch, which can differ from the width and be negative in FreeType, hence
        // the signed offset.
        for (int y = 0; y < b.rows; ++y)
            for (int x = 0; x < b.width; ++x)
                p.pixels[static_cast<std::size_t>(py + kPad + y) * kPageSize +
                         static_cast<std::size_t>(px + kPad + x)] =
                    b.pixels[static_cast<std::ptrdiff_t>(y) * b.pitch + x];
        p.dirty = true;
        // The padding goes with the quad: its edges fall on empty pixels.
        float inv = 1.0f / static_cast<float>(kPageSize);
        e.page = page;
        e.width = b.width + 2 * kPad;
        e.height = b.rows + 2 * kPad;
        e.uv = {static_cast<float>(px) * inv, static_cast<float>(py) * inv,
                static_cast<float>(e.width) * inv, static_cast<float>(e.height) * inv};
        // A 10 x 12 bitmap with left 2 and top 9 becomes a 12 x 14 quad with left 1 and top 10, so
        // the glyph itself does not shift.
        e.left = b.left - kPad;
        e.top = b.top + kPad;
    }
    return &entries.emplace(key, e).first->second;
}

int GlyphAtlas::pageCount() {
    return static_cast<int>(S().pages.size());
}

const std::vector<std::uint8_t>& GlyphAtlas::PagePixels(int page) {
    return S().pages.at(static_cast<std::size_t>(page)).pixels;
}

unsigned int GlyphAtlas::GlPage(int page) {
    if (page < 0 || page >= pageCount()) return 0;
    std::uint32_t ctx = UiTexture::ContextKey();
    if (!ctx) return 0;
    Page& p = S().pages[static_cast<std::size_t>(page)];
    // The old texture name belongs to another context, so it is dropped without deleting, and
    // dirty forces a full upload into the new one.
    if (p.context != ctx) {
        p.gl = 0;
        p.context = ctx;
        p.dirty = true;
    }
    if (!p.gl) {
        glGenTextures(1, &p.gl);
        glBindTexture(GL_TEXTURE_2D, p.gl);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (p.dirty) {
        glBindTexture(GL_TEXTURE_2D, p.gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     p.pixels.data());
        p.dirty = false;
    }
    return p.gl;
}

void GlyphAtlas::Clear() {
    State& s = S();
    if (std::uint32_t ctx = UiTexture::ContextKey())
        for (Page& p : s.pages)
            if (p.gl && p.context == ctx) glDeleteTextures(1, &p.gl);
    s.pages.clear();
    s.entries.clear();
}

}  // namespace tg
