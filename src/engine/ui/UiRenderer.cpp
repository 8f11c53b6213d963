/*
 * Turns the canvases into one list of triangles per frame and draws it with OpenGL, batch by
 * batch. In Draw, EnsureGl makes the shaders and buffers the current context needs, Collect walks
 * the layers and lets their graphics fill the list, and the list is uploaded whole and drawn in
 * order, so later shapes cover earlier ones. The list, the GL objects, the hook id and the draw
 * call count live in the one State behind S(), so BuildDrawList and Draw refill the same list.
 * Without a GL context Draw stops before collecting, while BuildDrawList still works.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/ForEachComponent.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/UiTexture.h"

namespace tg {
namespace {

// Maps pixels to clip space with y upwards: on a screen 750 wide, x = 0 gives -1, 375 gives 0 and
// 750 gives 1. The locations must match the attr() calls in EnsureGl.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_color2;
layout(location = 4) in vec2 a_local;
layout(location = 5) in vec4 a_shape;
layout(location = 6) in vec2 a_flags;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_color2;
out vec2 v_local;
out vec4 v_shape;
flat out vec2 v_flags;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_color2 = a_color2;
    v_local = a_local;
    v_shape = a_shape;
    v_flags = a_flags;
    gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The rounded box works on a signed distance in pixels. With half size 50 x 20 and radius 10 the
// centre gives d = -20. With a border of 6 and aa = 1, d = -3 gives inside 1 and inner 0, the
// border colour, while d = -10 gives inner 1, the fill. The radius is held to the shorter half
// side.
const char* kFragment = R"(#version 330 core
uniform sampler2D u_tex;
uniform sampler2D u_atlas;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_color2;
in vec2 v_local;
in vec4 v_shape;
flat in vec2 v_flags;
out vec4 o_color;

// Signed distance to a rounded box of half size b and corner radius r (negative inside).
float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    int mode = int(v_flags.x + 0.5);
    vec4 tex = v_flags.y > 0.5 ? texture(u_tex, v_uv) : vec4(1.0);
    vec4 fill = v_color * tex;
    // One distance serves both shapes: a rounded box (2) and its soft shadow (3).
    float r = min(v_shape.z, min(v_shape.x, v_shape.y));
    float d = roundBox(v_local, v_shape.xy, r);
    if (mode == 0) {
        o_color = fill;
    } else if (mode == 1) {
        o_color = vec4(v_color.rgb, v_color.a * texture(u_atlas, v_uv).r);
    } else if (mode == 2) {
        float aa = max(fwidth(d), 0.001);
        float inside = clamp(0.5 - d / aa, 0.0, 1.0);
        float inner = clamp(0.5 - (d + v_shape.w) / aa, 0.0, 1.0);
        vec4 c = v_shape.w > 0.0 ? mix(v_color2, fill, inner) : fill;
        o_color = vec4(c.rgb, c.a * inside);
    } else {
        float blur = max(v_shape.w, 0.5);
        float a = 1.0 - smoothstep(-blur, blur, d);
        o_color = vec4(v_color.rgb, v_color.a * a * a);
    }
}
)";

// Textured quads alone (pictures, plain panels, the dimmer over the screen) and soft shadows
// alone, the largest areas, need little of the full shader's arithmetic, which a software
// rasteriser would run for each of their pixels anyway.
const char* kPlainFragment = R"(#version 330 core
uniform sampler2D u_tex;
in vec2 v_uv;
in vec4 v_color;
flat in vec2 v_flags;
out vec4 o_color;
void main() {
    o_color = v_color * (v_flags.y > 0.5 ? texture(u_tex, v_uv) : vec4(1.0));
}
)";

// Must give the same result as mode 3 of the full shader, since For() may draw a shadow with
// either and a difference would show as a jump after the first frame. On the shape's edge d = 0,
// so a = 0.5 and the shadow has a quarter of its alpha.
const char* kShadowFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
out vec4 o_color;

float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    float r = min(v_shape.z, min(v_shape.x, v_shape.y));
    float d = roundBox(v_local, v_shape.xy, r);
    float blur = max(v_shape.w, 0.5);
    float a = 1.0 - smoothstep(-blur, blur, d);
    o_color = vec4(v_color.rgb, v_color.a * a * a);
}
)";

// One of the two programs and where its uniforms are.
struct UiProgram {
    std::unique_ptr<GlProgram> program;
    // -1 means the program has no such uniform, as with u_atlas in the plain and shadow programs;
    // Use skips those samplers.
    GLint uScreen = -1, uTex = -1, uAtlas = -1;

    // Every program is built with kVertex, so a single vertex array serves all three.
    bool Build(const char* fragment) {
        program = std::make_unique<GlProgram>();
        if (std::string error; !program->Build(kVertex, fragment, error)) {
            Debug::LogError("UI shader could not be built: " + error);
            return false;
        }
        uScreen = (*program)["u_screen"];
        uTex = (*program)["u_tex"];
        uAtlas = (*program)["u_atlas"];
        return true;
    }
    // Texture unit 0 holds the picture and unit 1 the atlas page, the units Draw binds them to.
    void Use(int w, int h) const {
        program->Use();
        glUniform2f(uScreen, static_cast<float>(w), static_cast<float>(h));
        if (uTex >= 0) glUniform1i(uTex, 0);
        if (uAtlas >= 0) glUniform1i(uAtlas, 1);
    }
};

// Everything that belongs to one GL context. EnsureGl replaces it as a whole when the context
// changes, so a new field needs a default that suits a fresh context.
struct Gl {
    std::uint32_t context = 0;
    UiProgram full, plain, shadow;  // by UiProgramKind
    GLuint vao = 0, vbo = 0, ibo = 0;
    bool failed = false;
    // The full program draws every kind of batch. It alone draws the first frame: each program
    // costs a software rasteriser a code generation at its first draw, and the start waits for
    // that frame. The cheap ones come with the next frame (or never, if they fail to build).
    int framesDrawn = 0;
    bool cheapReady = false, cheapFailed = false;

    // Builds both cheap programs or uses neither: if one fails, the full program goes on drawing
    // every batch. The two flags limit this to one attempt per context, so a failure is not logged
    // again each frame.
    const UiProgram& For(UiProgramKind kind) {
        if (framesDrawn > 0 && !cheapReady && !cheapFailed) {
            cheapReady = plain.Build(kPlainFragment) && shadow.Build(kShadowFragment);
            cheapFailed = !cheapReady;
        }
        if (!cheapReady) return full;
        return kind == UiProgramKind::Plain ? plain : kind == UiProgramKind::Shadow ? shadow : full;
    }
};

struct State {
    int hook = -1;
    Gl gl;
    UiDrawList list;
    int drawCalls = 0;
    std::shared_ptr<UiTexture> white;
};

State& S() {
    // Never destroyed: at exit there is no GL context left to delete its objects in.
    static State& s = *new State;
    return s;
}

// True only when the full program is ready in the current context. A failed build is remembered
// with its context and tried again only in another one.
bool EnsureGl() {
    Gl& g = S().gl;
    std::uint32_t ctx = UiTexture::ContextKey();
    if (!ctx) return false;
    if (g.context == ctx) return !g.failed;
    // A new context: the old objects died with the old one.
    for (UiProgram* p : {&g.full, &g.plain, &g.shadow})
        if (p->program) p->program->Abandon();
    // The assignment destroys the old programs, so they are abandoned first: their ids may name
    // other objects in the new context. It also sets framesDrawn back to 0, so the full program
    // again draws the first frame alone.
    g = Gl{};
    g.context = ctx;
    if (!g.full.Build(kFragment)) {
        g.failed = true;
        return false;
    }

    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // The vertex array remembers this index buffer binding, so it has to be bound after the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    auto attr = [](GLuint index, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attr(0, 2, offsetof(UiVertex, pos));
    attr(1, 2, offsetof(UiVertex, uv));
    attr(2, 4, offsetof(UiVertex, color));
    attr(3, 4, offsetof(UiVertex, color2));
    attr(4, 2, offsetof(UiVertex, local));
    attr(5, 4, offsetof(UiVertex, shape));
    attr(6, 2, offsetof(UiVertex, flags));
    glBindVertexArray(0);
    return true;
}

// Fills the list from back to front: layers in the order Canvas::Layers() gives, then the focus
// ring.
void Collect(UiDrawList& list) {
    list.Clear();
    const float s = RectTransform::CanvasScale();
    for (Canvas* layer : Canvas::Layers()) {
        CanvasWalker::Walk(layer, [&](const UiNode& node) {
            if (!node.rect || node.alpha <= 0) return true;  // a faded-out group draws nothing
            if (node.clip && (node.clip->width <= 0 || node.clip->height <= 0)) return false;
            // Transform and clip are set once per node, at its first enabled graphic, and shared
            // by the others on that node.
            bool set = false;
            ForEachComponent<Graphic>(node.object, [&](Graphic* g) {
                if (!g->enabled()) return;
                if (!set) {
                    list.SetTransform(node.toCanvas, s);
                    list.SetClip(node.clip);
                    set = true;
                }
                g->Populate(list, node);
            });
            return true;
        });
    }
    // The keyboard's focus ring, over everything, around the focused selectable.
    if (FocusNavigation::Ring ring; FocusNavigation::RingGeometry(ring)) {
        list.SetTransform(ring.toCanvas, s);
        list.SetClip(std::nullopt);
        // The square root of the area factor is the mean scale, and abs allows for mirrored
        // objects. At twice the size the determinant is 4 and unit is 0.5, so a border of 6
        // becomes 3 local units and still shows as 6 canvas units. A scale near zero falls back to
        // 1 to avoid the division.
        const float scale = std::sqrt(std::abs(glm::determinant(glm::mat2(ring.toCanvas))));
        const float unit = scale > 1e-6f ? 1.0f / scale : 1.0f;
        const float radius = 0.5f * std::min(ring.rect.width, ring.rect.height);
        list.AddRoundedRect(ring.rect, radius, UiRenderer::kFocusRingWidth * unit,
                            Color{0, 0, 0, 0}, UiRenderer::kFocusRingColor);
    }
}

}  // namespace

// Removes an earlier hook first, so a second call does not draw the interface twice a frame.
void UiRenderer::Install() {
    State& s = S();
    if (s.hook >= 0) App::RemoveHook(s.hook);
    s.hook = App::AddHook(FramePhase::Render, [] { Render(); });
}

void UiRenderer::Uninstall() {
    State& s = S();
    if (s.hook >= 0) App::RemoveHook(s.hook);
    s.hook = -1;
}

// The returned list is the shared one; the next call or the next drawn frame overwrites it.
const UiDrawList& UiRenderer::BuildDrawList() {
    Collect(S().list);
    return S().list;
}

int UiRenderer::lastDrawCalls() {
    return S().drawCalls;
}

// The screenshot step runs even when Draw returned early.
void UiRenderer::Render() {
    Draw(nullptr);
    Screenshot::FrameRendered();
}

void UiRenderer::RenderInto(RenderTexture& target) {
    Draw(&target);
}

void UiRenderer::Draw(RenderTexture* target) {
    State& st = S();
    st.drawCalls = 0;
    if (!EnsureGl()) return;
    Collect(st.list);
    const UiDrawList& list = st.list;
    const int w = Screen::width(), h = Screen::height();
    // The clear stands outside the test for an empty list, so an interface with nothing to show
    // still yields a black picture.
    if (target) {
        Renderer::BindTarget(target);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (!list.indices().empty()) {
        Gl& g = st.gl;
        // Keep the 3D renderer's state as it was.
        GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
        GLboolean blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLint prevProgram = 0, prevVao = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &prevProgram);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &prevVao);

        if (!target) glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const UiProgram* inUse = nullptr;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                     list.vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                     list.indices().data(), GL_STREAM_DRAW);
        if (!st.white) st.white = UiTexture::Solid(255, 255, 255, 255);
        for (const UiDrawList::Batch& b : list.batches()) {
            if (!b.indexCount) continue;
            // For() returns references to members that stay in place, so comparing addresses is
            // enough to skip needless program switches.
            if (const UiProgram* wanted = &g.For(b.program); wanted != inUse) {
                inUse = wanted;
                inUse->Use(w, h);
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture->GlHandle() : st.white->GlHandle());
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, b.atlasPage >= 0 ? GlyphAtlas::GlPage(b.atlasPage) : 0);
            if (b.clip) {
                glEnable(GL_SCISSOR_TEST);
                // Rounds outwards to keep partly covered edge pixels: a clip from 10.4 to 20.2
                // becomes 10 to 21, 11 pixels wide.
                auto x0 = static_cast<GLint>(std::floor(b.clip->x)),
                     y0 = static_cast<GLint>(std::floor(b.clip->y));
                auto x1 = static_cast<GLint>(std::ceil(b.clip->xMax())),
                     y1 = static_cast<GLint>(std::ceil(b.clip->yMax()));
                // GL rejects a negative size and would keep the previous batch's box, hence the
                // lower bound of 0.
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // GL takes the offset in bytes: firstIndex 600 starts at byte 2400. The cast comes
            // before the product so it is not computed in 32 bits.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) *
                                                         sizeof(std::uint32_t)));
            ++st.drawCalls;
        }
        // Leave no texture bound, as the 3D renderer does.
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindVertexArray(static_cast<GLuint>(prevVao));
        glUseProgram(static_cast<GLuint>(prevProgram));
        depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    }
    if (target) Renderer::BindTarget(nullptr);
    // Counts frames with an empty list too; For() only asks whether one has passed.
    ++st.gl.framesDrawn;
}

}  // namespace tg
