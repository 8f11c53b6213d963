// The OpenGL 3.3 core backend.
//
// Index of this file:
//   resources     meshes, targets and textures uploaded on first use, keyed by their ids
//   off-screen    the multisampled scene buffer, its resolve texture, the bloom buffers
//   shadows       a depth map from the light fitted round the shadow casters in view
//   Render        one camera: shadows, clear or sky, opaque, blended, particles, effects
//   read-back     glReadPixels into a Texture2D
#include "engine/render/gl/GlRenderBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/Window.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"

namespace tg {
namespace {

// The long side of a shadow map at most, and the step its sides are rounded up to.
constexpr int kShadowSize = 2048;
constexpr int kShadowStep = 256;

// The GL objects of one Mesh. vao is 0 until the first upload, count is the number of indices, and
// version is the Mesh version the buffers hold.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::uint32_t version = 0;
};

// The GL objects of one RenderTexture. fbo is 0 until first use, and depth stays 0 for a target
// made without depth bits.
struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
};

// Uniform locations of one variant of the mesh program, looked up once.
struct MeshUniforms {
    // Variant() fills these by position, so its list must keep this same order.
    GLint model, normalMat, viewProj, lightViewProj, color, tint, emission, lit, receiveShadows,
        lightDir, lightColor, ambient, shadowStrength, shadowMap, shadowTexel, camPos, fogRange,
        fogColor;
};

// The mesh program with the camera's shadows and fog compiled in or out, built on first use.
// Whether a draw is lit and takes shadows is a uniform: each program costs a software rasteriser
// a code generation of its own at its first draw, so all of a camera's meshes share one.
struct MeshVariant {
    GlProgram program;
    MeshUniforms u{};
    // Both false means not tried yet; a failed variant is not tried again.
    bool built = false, failed = false;
};
constexpr int kShadowModes = 3;  // none, hard, soft
constexpr int kMeshVariants = kShadowModes * 2;
// Soft shadows with fog give 2 * 2 + 1 = 5, the last of the six variants. Variant() takes the
// index apart again with / 2 and % 2.
constexpr int MeshVariantIndex(int shadows, bool fog) {
    return shadows * 2 + (fog ? 1 : 0);
}

// What every mesh draw of one camera shares; set on each variant as it comes into use.
struct CameraUniforms {
    Mat4 viewProj{1}, lightViewProj{1};
    Vec3 lightDir{0, -1, 0}, camPos{0};
    Color lightColor, ambient, fogColor;
    float shadowStrength = 0;
    Vec2 shadowTexel{0};
    Vec2 fogRange{0, 1};
};

// What one caster contributes to a shadow map. Equality is exact, so an edited mesh or the
// slightest change of its matrix counts as a different caster.
struct ShadowCaster {
    std::uint64_t mesh = 0;
    std::uint32_t version = 0;
    Mat4 model{1};
    bool operator==(const ShadowCaster&) const = default;
};

// A shadow map with what it was drawn from. While a camera's casters and light stay the same
// (a board at rest) its map is used again instead of drawn again; two maps let the play camera
// and a small preview camera with other casters keep theirs.
struct ShadowMap {
    GLuint fbo = 0, tex = 0;  // 0 until the map is first needed
    int w = 0, h = 0;
    std::vector<ShadowCaster> casters;
    Mat4 lightViewProj{0};
    // The value of _shadowPasses at the last use; the smaller number is the older use.
    std::uint64_t lastUsed = 0;
};
constexpr int kShadowMaps = 2;

// tex is 0 until the first upload; version is the Texture2D version it holds.
struct GpuTexture {
    GLuint tex = 0;
    std::uint32_t version = 0;
};

// An off-screen buffer: colour as a renderbuffer (multisampled) or a texture, and depth.
struct Offscreen {
    // color names a texture or a renderbuffer depending on `texture`, and the two need different
    // GL delete calls.
    GLuint fbo = 0, color = 0, depth = 0;
    // samples is 0 for a single-sampled buffer, not 1.
    int w = 0, h = 0, samples = 0;
    bool texture = false;
};

void SetColor(GLint loc, const Color& c) {
    glUniform4f(loc, c.r, c.g, c.b, c.a);
}
void SetRgb(GLint loc, const Color& c) {
    glUniform3f(loc, c.r, c.g, c.b);
}

// Draws CameraFrames with GL objects that belong to one context. Render is the centre: it takes a
// shadow map from ShadowPass, draws the meshes through Draw, then sky and particles, and lets
// Compose bring an off-screen picture to its destination. The per-camera fields (_camera,
// _shadowMode, _fog, _meshInUse) are set by Render before the first Draw and mean nothing outside
// it.
class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend() : _ctx(CurrentGlContextId()) {}
    ~GlRenderBackend() override;
    bool Init(std::string& error);

    bool drawsPixels() const override { return true; }
    void BeginFrame(int w, int h) override;
    // Leaves the window bound at the size BeginFrame was given, for whatever draws after the
    // renderer.
    void EndFrame() override { RestoreState(0, _screenW, _screenH); }
    int Render(const CameraFrame& frame) override;
    void BindDestination(RenderTexture* target, int w, int h) override {
        RestoreState(Destination(target), w, h);
    }
    void ReadPixels(RenderTexture* target, int x, int y, Texture2D& into, int intoX, int intoY,
                    int w, int h) override;
    unsigned NativeTexture(const Texture2D& t) override;
    // Makes the target when it has not been drawn into yet, which also changes the framebuffer
    // binding and viewport.
    unsigned NativeTexture(RenderTexture& t) override { return Target(t).color; }
    void ForgetMesh(std::uint64_t id) override;
    void ForgetTarget(std::uint64_t id) override;
    void ForgetTexture(std::uint64_t id) override;

private:
    // Off-screen buffers by size: cameras of different sizes each keep theirs.
    struct Buffers {
        // scene is the multisampled picture, resolve the single-sampled one the effects read, and
        // bloomA and bloomB the quarter-size pair the blur passes swing between.
        Offscreen scene, resolve, bloomA, bloomB;
    };
    bool Current() const { return CurrentGlContextId() == _ctx; }
    void RestoreState(GLuint fbo, int w, int h);
    GpuMesh& Upload(const Mesh& m);
    GpuTarget& Target(RenderTexture& t);
    // 0 is the window's framebuffer. A target made here is left bound with its own viewport, so
    // callers bind what they need afterwards.
    GLuint Destination(RenderTexture* t) { return t ? Target(*t).fbo : 0; }
    void Ensure(Offscreen& o, int w, int h, int samples, bool texture, bool depth);
    void Release(Offscreen& o);
    // Gives `map` a w x h depth texture and its framebuffer (replacing any it had); false when
    // the framebuffer is incomplete.
    bool CreateShadowMap(ShadowMap& map, int w, int h);
    // The shadow map for this camera, drawn unless a map from the same casters is at hand.
    const ShadowMap* ShadowPass(const CameraFrame& f, Mat4& lightViewProj, int& draws);
    void DrawSky(const CameraFrame& f);
    MeshVariant* Variant(int index);
    void Draw(const tg::DrawItem& item, bool receiveShadows);
    int DrawParticles(const CameraFrame& f);
    // True once `p`, one of the programs built at first use, is built; false (logged once) when
    // it cannot be.
    bool Ready(GlProgram& p);
    // The picture in b.resolve (after resolving b.scene when multisampled) onto dest, with
    // the camera's effects.
    int Compose(const CameraFrame& f, Buffers& b, bool multisampled, GLuint dest);
    void FullScreen() {
        // A core profile needs a vertex array bound even when no attribute is read. This one has
        // no attributes, so the vertex shader has to place the three vertices by their index.
        glBindVertexArray(_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    std::uint32_t _ctx;  // CurrentGlContextId() of the context it was made in
    int _screenW = 1, _screenH = 1;
    // The driver's limit, which caps the sample count asked for in Render.
    int _maxSamples = 1;
    bool _softwareRasteriser = false;  // Mesa's CPU rasterisers
    GlProgram _depth, _sky, _particle, _bright, _blur, _composite;
    std::array<MeshVariant, kMeshVariants> _meshVariants;
    GLuint _emptyVao = 0;
    GLuint _particleVao = 0, _particleVbo = 0;
    std::vector<float> _particleVerts;
    std::array<ShadowMap, kShadowMaps> _shadowMaps;
    // Filled by ShadowPass, then swapped with the list of the map that is redrawn.
    std::vector<ShadowCaster> _casters;  // this camera's, reused
    // Counts the uses of shadow maps and serves as the clock for ShadowMap::lastUsed.
    std::uint64_t _shadowPasses = 0;
    std::unordered_map<std::uint64_t, Buffers> _buffers;
    Buffers& BuffersFor(int w, int h) {
        // Width in the upper 32 bits and height in the lower, so 640 x 360 and 360 x 640 get
        // different keys. Render turns away sizes of 0 or less before it comes here. The reference
        // stays valid while other sizes are added, and an entry lives as long as the backend.
        return _buffers[(static_cast<std::uint64_t>(w) << 32) | static_cast<std::uint32_t>(h)];
    }
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::unordered_map<std::uint64_t, GpuTarget> _targets;
    std::unordered_map<std::uint64_t, GpuTexture> _textures;

    // Of the camera being drawn.
    CameraUniforms _camera;
    // 0 none, 1 hard, 2 soft. It stays 0 when no map could be had, whatever the light asks for.
    int _shadowMode = 0;
    bool _fog = false;
    // The variant whose program is current and already has this camera's uniforms. Null makes the
    // next Draw select the program and send them again.
    MeshVariant* _meshInUse = nullptr;
    // Particles and bloom, which most frames never draw: built when first needed.
    struct LateProgram {
        // Points at a member of this same object, so the backend must not be copied or moved.
        GlProgram* program;
        const char *vertex, *fragment, *name;
        bool failed = false;
    };
    std::array<LateProgram, 3> _late{{
        {&_particle, glsl::kParticleVertex, glsl::kParticleFragment, "particle"},
        {&_bright, glsl::kScreenVertex, glsl::kBrightFragment, "bright"},
        {&_blur, glsl::kScreenVertex, glsl::kBlurFragment, "blur"},
    }};
};

// ---- set-up ----------------------------------------------------------------------------

bool GlRenderBackend::Init(std::string& error) {
    struct Src {
        GlProgram* p;
        const char* vs;
        const char* fs;
        const char* name;
    } programs[] = {
        {&_depth, glsl::kDepthVertex, glsl::kDepthFragment, "depth"},
        {&_sky, glsl::kSkyVertex, glsl::kSkyFragment, "sky"},
        {&_composite, glsl::kScreenVertex, glsl::kCompositeFragment, "composite"},
    };
    // Builds what ordinary frames need and stops at the first failure, naming the program in
    // `error`. The caller then drops the backend, whose destructor copes with the GL names that
    // are still 0.
    for (auto& s : programs) {
        std::string e;
        if (!s.p->Build(s.vs, s.fs, e)) {
            error = std::string(s.name) + " shader: " + e;
            return false;
        }
    }
    // The richest variant now, so a broken mesh shader fails here.
    if (!Variant(MeshVariantIndex(2, true))) {
        // Variant() has already logged the compiler's message.
        error = "mesh shader: see the log";
        return false;
    }

    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which std::string must not be built from.
    const std::string name = renderer ? renderer : "";
    // A match makes automatic anti-aliasing settle on one sample instead of four.
    _softwareRasteriser =
        name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    glGenVertexArrays(1, &_emptyVao);

    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleVbo);
    glBindVertexArray(_particleVao);
    // Bound before the attribute pointers are set, because each pointer records the buffer that is
    // bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    // Nine floats a vertex: position 3, corner coordinate 2, colour 4. That makes 36 bytes, with
    // offsets 0, 12 and 20. DrawParticles must write them in this order.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    // Shadow maps are made when a camera first needs one, at the size it needs.
    return true;
}

bool GlRenderBackend::CreateShadowMap(ShadowMap& map, int w, int h) {
    // GL ignores the name 0, so this also works for a map that was never made.
    glDeleteFramebuffers(1, &map.fbo);
    glDeleteTextures(1, &map.tex);
    map.w = w;
    map.h = h;
    glGenTextures(1, &map.tex);
    glBindTexture(GL_TEXTURE_2D, map.tex);
    // 16 bits of depth over the casters' own bounds are plenty, at half the memory of 24 (which
    // the driver keeps in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, w, h, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // With the comparison mode below, linear filtering blends the results of neighbouring depth
    // tests rather than the depths, which softens the edge a little.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns whether the reference depth passes against the stored one, not the depth
    // itself; the shader needs a shadow sampler for it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &map.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.tex, 0);
    // There is no colour attachment. Without these two lines a GL 3.3 driver may call the
    // framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glDeleteFramebuffers(1, &map.fbo);
    glDeleteTextures(1, &map.tex);
    // Back to size 0, so the map matches no request and the next camera that needs it tries again.
    map = {};
    return false;
}

GlRenderBackend::~GlRenderBackend() {
    // The same numbers may name other objects in the context that is current now, so nothing may
    // be deleted through it.
    if (!Current()) {
        // The context went first; its objects went with it.
        for (GlProgram* p : {&_depth, &_sky, &_particle, &_bright, &_blur, &_composite})
            p->Abandon();
        // The GlProgram members are destroyed after this body has run, and with their ids at 0
        // they make no GL call.
        for (MeshVariant& v : _meshVariants) v.program.Abandon();
        return;
    }
    for (auto& [id, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : _targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.tex);
    for (auto& [key, b] : _buffers)
        for (Offscreen* o : {&b.scene, &b.resolve, &b.bloomA, &b.bloomB}) Release(*o);
    for (ShadowMap& map : _shadowMaps) {
        glDeleteFramebuffers(1, &map.fbo);
        glDeleteTextures(1, &map.tex);
    }
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteBuffers(1, &_particleVbo);
}

// Sets the state that Renderer.h promises to code drawing after a camera or after the frame.
// Passes here may therefore leave their own state behind, as long as this runs before outside code
// draws.
void GlRenderBackend::RestoreState(GLuint fbo, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    // Unit 1, which held the shadow map or the bloom, is emptied first so that unit 0 is the
    // active one at the end.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderBackend::BeginFrame(int w, int h) {
    _screenW = w;
    _screenH = h;
    // Clears the window once a frame, so cameras that keep the colour draw over black rather than
    // over an old picture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // glClear obeys the depth mask; with writes off the depth would not be cleared.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// ---- resources -------------------------------------------------------------------------

GpuMesh& GlRenderBackend::Upload(const Mesh& m) {
    // Adds a blank entry for a mesh not seen before. References into the map stay valid when later
    // meshes are added.
    GpuMesh& g = _meshes[m.id()];
    if (g.vao && g.version == m.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The vertex array remembers its index buffer, which is why the branch for an existing
        // mesh binds the array and then only the vertex buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    // New storage each time, so an edited mesh may have more or fewer vertices than before.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(MeshVertex)),
                 m.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    g.count = static_cast<GLsizei>(m.indices().size());
    g.version = m.version();
    return g;
}

GpuTarget& GlRenderBackend::Target(RenderTexture& t) {
    GpuTarget& g = _targets[t.id()];
    // Made once for good: a RenderTexture has no way to change its size.
    if (g.fbo) return g;
    g.w = t.width();
    g.h = t.height();
    glGenTextures(1, &g.color);
    glBindTexture(GL_TEXTURE_2D, g.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.w, g.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
    // Used as a yes or no: a positive number of bits gives a 24-bit buffer, and 0 or less gives
    // none.
    if (t.depthBits() > 0) {
        glGenRenderbuffers(1, &g.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.w, g.h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    }
    // Only logged. The entry keeps its framebuffer name, so the message comes once per target.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Renderer: render target " + std::to_string(g.w) + "x" +
                        std::to_string(g.h) + " is incomplete");
    // A new target starts black, not with whatever the memory held.
    glViewport(0, 0, g.w, g.h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return g;
}

unsigned GlRenderBackend::NativeTexture(const Texture2D& t) {
    GpuTexture& g = _textures[t.id()];
    if (g.tex && g.version == t.version()) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    // Rows are packed without padding. An RGB row 5 pixels wide has 15 bytes, but GL's default
    // alignment of 4 would step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool rgba = t.format() == TextureFormat::RGBA32;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB8, t.width(), t.height(), 0,
                 rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                 t.pixels().empty() ? nullptr : t.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Back to GL's default, which other uploading code may count on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    g.version = t.version();
    return g.tex;
}

void GlRenderBackend::ForgetMesh(std::uint64_t id) {
    auto it = _meshes.find(id);
    // A mesh that was never drawn has no entry here, so an unknown id is an ordinary case.
    if (it == _meshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    _meshes.erase(it);
}

void GlRenderBackend::ForgetTarget(std::uint64_t id) {
    auto it = _targets.find(id);
    if (it == _targets.end()) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    // 0 for a target made without depth.
    if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
    _targets.erase(it);
}

void GlRenderBackend::ForgetTexture(std::uint64_t id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    glDeleteTextures(1, &it->second.tex);
    _textures.erase(it);
}

// ---- off-screen ------------------------------------------------------------------------

void GlRenderBackend::Release(Offscreen& o) {
    // A buffer that was never made, or is already released, holds nothing to delete.
    if (!o.fbo) return;
    glDeleteFramebuffers(1, &o.fbo);
    if (o.texture)
        glDeleteTextures(1, &o.color);
    else
        glDeleteRenderbuffers(1, &o.color);
    if (o.depth) glDeleteRenderbuffers(1, &o.depth);
    // Zeroes the names, so a second Release does nothing and Ensure builds the buffer anew.
    o = {};
}

void GlRenderBackend::Ensure(Offscreen& o, int w, int h, int samples, bool texture, bool depth) {
    // Keeps the buffer when size, samples, kind and depth all match. The framebuffer binding is
    // then left alone, so callers bind it themselves in either case.
    if (o.fbo && o.w == w && o.h == h && o.samples == samples && o.texture == texture &&
        (o.depth != 0) == depth)
        return;
    Release(o);
    o.w = w;
    o.h = h;
    o.samples = samples;
    o.texture = texture;
    glGenFramebuffers(1, &o.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    if (texture) {
        glGenTextures(1, &o.color);
        glBindTexture(GL_TEXTURE_2D, o.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, o.color, 0);
    } else {
        glGenRenderbuffers(1, &o.color);
        glBindRenderbuffer(GL_RENDERBUFFER, o.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.color);
    }
    if (depth) {
        glGenRenderbuffers(1, &o.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, o.depth);
        // All attachments of a framebuffer need the same sample count, and the colour texture has
        // a single sample, so its depth must be asked for with 0.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, texture ? 0 : samples,
                                         GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, o.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Renderer: off-screen buffer " + std::to_string(w) + "x" +
                        std::to_string(h) + " is incomplete");
}

// ---- shadows ---------------------------------------------------------------------------

const ShadowMap* GlRenderBackend::ShadowPass(const CameraFrame& f, Mat4& lightViewProj,
                                             int& draws) {
    // Collects the casters, fits a light camera round them, and then either finds a map drawn from
    // the same things or draws one. Casters outside the view count too, since their shadows may
    // fall into it. Blended items cast none here: only the opaque list is walked.
    Bounds casters;
    _casters.clear();
    for (const auto& item : f.opaque) {
        if (!item.castShadows) continue;
        casters.Encapsulate(item.mesh->bounds().Transformed(item.model));
        _casters.push_back({item.mesh->id(), item.mesh->version(), item.model});
    }
    // Null makes Render use the variant without shadows.
    if (casters.empty) return nullptr;
    Vec3 dir = glm::normalize(f.lightDirection);
    Vec3 center = casters.center();
    // Half the diagonal of the casters' box. A box of 6 x 2 x 3 has a diagonal of 7, so the radius
    // is 3.51. The 0.01 keeps it above zero when the box is a single point.
    float radius = glm::length(casters.size()) * 0.5f + 0.01f;
    // lookAt needs an up vector that is not parallel to the direction. For a light shining almost
    // straight up or down, z takes over from y.
    Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // The eye stands two radii back from the centre, so the whole box lies in front of it.
    Mat4 view = glm::lookAt(center - dir * radius * 2.0f, center, up);
    // The box is measured again as the light sees it, which fits tighter than the sphere above.
    Bounds ls = casters.Transformed(view);
    // Two per cent of margin, so casters at the very edge are not cut off.
    float pad = radius * 0.02f;
    // The light looks along -z, so the largest z is the nearest. Casters from z = -10 to z = -4
    // give a near plane of 4 and a far plane of 10, before the margin.
    Mat4 proj = glm::ortho(ls.min.x - pad, ls.max.x + pad, ls.min.y - pad, ls.max.y + pad,
                           -ls.max.z - pad, -ls.min.z + pad);
    lightViewProj = proj * view;

    // Square texels over the casters' outline, the long side about two texels a pixel of the
    // picture: a small preview's map is a fraction of the window's, and a wide row of islands
    // gets a wide map.
    auto roundUp = [](float v) {
        // Rounds up to a multiple of 256, and to 256 at least: 100 gives 256, 300 gives 512. The
        // division is done in float, so ceil still sees the fraction.
        return std::max(kShadowStep, static_cast<int>(std::ceil(v / kShadowStep)) * kShadowStep);
    };
    // A 1280 x 720 picture asks for 2560 and is held to 2048; one of 200 x 150 asks for 400 and
    // gets 512.
    const int longSide =
        std::min(kShadowSize, roundUp(2.0f * static_cast<float>(std::max(f.width, f.height))));
    // Both are steps of 256, so the short side rounded up never passes the long one.
    const float outline = (ls.max.x - ls.min.x + 2 * pad) / (ls.max.y - ls.min.y + 2 * pad);
    // The longer side of the outline gets longSide. With longSide 2048 and an outline three times
    // as wide as high, h is 682.7 rounded up to 768.
    const int w = outline >= 1 ? longSide : roundUp(longSide * outline);
    const int h = outline <= 1 ? longSide : roundUp(longSide / outline);

    // The map drawn again is the one used longest ago, of this size if one is.
    ShadowMap* map = nullptr;
    for (ShadowMap& m : _shadowMaps) {
        const bool sized = m.w == w && m.h == h;
        // All of it must match exactly, the order of the casters included. A light or caster that
        // moved forces a redraw, while movement of the camera alone does not.
        if (sized && m.lightViewProj == lightViewProj && m.casters == _casters) {
            m.lastUsed = ++_shadowPasses;
            return &m;
        }
        const bool mapSized = map && map->w == w && map->h == h;
        // A map of the right size wins even over one that was never made, since its texture can be
        // kept. Between two that are equal in this, the one used longer ago is taken, and an
        // unmade map counts as the oldest with lastUsed 0.
        if (!map || (sized && !mapSized) || (sized == mapSized && m.lastUsed < map->lastUsed))
            map = &m;
    }
    // A map that already has this size keeps its texture and is simply cleared and drawn again.
    if ((map->w != w || map->h != h || !map->tex) && !CreateShadowMap(*map, w, h)) {
        Debug::LogError("Renderer: a shadow map could not be made; drawing without shadows");
        return nullptr;
    }
    // Drawn again, for these casters.
    std::swap(map->casters, _casters);
    map->lightViewProj = lightViewProj;
    map->lastUsed = ++_shadowPasses;

    glBindFramebuffer(GL_FRAMEBUFFER, map->fbo);
    glViewport(0, 0, map->w, map->h);
    // Depth writes must be on for the clear as well as for the draws.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, by 1.5 times the surface's slope plus 3 of the
    // smallest depth steps, so lit faces do not shadow themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    _depth.Use();
    glUniformMatrix4fv(_depth["uLightViewProj"], 1, GL_FALSE, glm::value_ptr(lightViewProj));
    GLint model = _depth["uModel"];
    for (const auto& item : f.opaque) {
        if (!item.castShadows) continue;
        GpuMesh& g = Upload(*item.mesh);
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        // Shadow draws count in the camera's total; a map that is used again adds none.
        ++draws;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return map;
}

// ---- Render ----------------------------------------------------------------------------

void GlRenderBackend::DrawSky(const CameraFrame& f) {
    // At the far plane, after the opaque meshes: only the pixels they left uncovered are shaded.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is 1, the same as the far plane, so the sky has to pass on equal depth.
    // GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    _sky.Use();
    // Takes points on the screen back into the world, from which the shader can get the direction
    // of each pixel.
    Mat4 inv = glm::inverse(f.projection * f.view);
    glUniformMatrix4fv(_sky["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(_sky["uCamPos"], 1, glm::value_ptr(f.cameraPosition));
    SetRgb(_sky["uTop"], f.skyTop);
    SetRgb(_sky["uHorizon"], f.skyHorizon);
    SetRgb(_sky["uBottom"], f.skyBottom);
    FullScreen();
    // Later clears and opaque draws need depth writes on again.
    glDepthMask(GL_TRUE);
}

// Returns the variant, building it on its first request, or null when it cannot be built. A
// failure is remembered, so a broken shader is neither compiled nor logged again at each draw.
MeshVariant* GlRenderBackend::Variant(int index) {
    MeshVariant& v = _meshVariants[static_cast<std::size_t>(index)];
    if (v.built) return &v;
    if (v.failed) return nullptr;
    const int fog = index % 2, shadows = index / 2;
    char defines[48];
    // Index 5 gives SHADOWS 2 and FOG 1. The text takes 33 bytes with its terminating zero, so it
    // fits in the 48.
    std::snprintf(defines, sizeof defines, "#define SHADOWS %d\n#define FOG %d\n", shadows, fog);
    std::string error;
    if (!v.program.Build(glsl::kMeshVertex, glsl::kMeshFragment, error, defines)) {
        // Once per variant: its draws are skipped from here on.
        v.failed = true;
        Debug::LogError(std::string("Renderer: mesh shader (") + defines + ") failed: " + error);
        return nullptr;
    }
    GlProgram& m = v.program;
    // Positional: the order must be that of the fields of MeshUniforms. A name the variant
    // compiled out gives -1, which GL ignores when the uniform is set.
    v.u = {m["uModel"],          m["uNormalMat"], m["uViewProj"],    m["uLightViewProj"],
           m["uColor"],          m["uTint"],      m["uEmission"],    m["uLit"],
           m["uReceive"],        m["uLightDir"],  m["uLightColor"],  m["uAmbient"],
           m["uShadowStrength"], m["uShadowMap"], m["uShadowTexel"], m["uCamPos"],
           m["uFogRange"],       m["uFogColor"]};
    v.built = true;
    return &v;
}

// Draws one mesh with the state Render has set up; blending, depth test and depth writes are left
// as they are. The variant depends on the camera alone, so a camera's meshes normally share one
// program and only the values below the first block change between them.
void GlRenderBackend::Draw(const tg::DrawItem& item, bool receiveShadows) {
    const Material& m = *item.material;
    MeshVariant* v = Variant(MeshVariantIndex(_shadowMode, _fog));
    if (!v) return;
    const MeshUniforms& u = v->u;
    if (v != _meshInUse) {
        // First draw of this camera with this variant: the camera's share of the uniforms.
        _meshInUse = v;
        v->program.Use();
        const CameraUniforms& c = _camera;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(c.viewProj));
        glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(c.lightViewProj));
        glUniform3f(u.lightDir, c.lightDir.x, c.lightDir.y, c.lightDir.z);
        SetRgb(u.lightColor, c.lightColor);
        SetRgb(u.ambient, c.ambient);
        glUniform1f(u.shadowStrength, c.shadowStrength);
        // Texture unit 1, where Render binds the shadow map.
        glUniform1i(u.shadowMap, 1);
        glUniform2f(u.shadowTexel, c.shadowTexel.x, c.shadowTexel.y);
        glUniform3fv(u.camPos, 1, glm::value_ptr(c.camPos));
        glUniform2f(u.fogRange, c.fogRange.x, c.fogRange.y);
        SetRgb(u.fogColor, c.fogColor);
    }
    GpuMesh& g = Upload(*item.mesh);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    // Keeps normals at right angles to a surface that is scaled unevenly. Under a scale of (2, 1,
    // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), while the edge (1, -1, 0) becomes (2, -1, 0),
    // and their dot product is still 0. The length changes.
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    SetColor(u.color, m.color());
    SetColor(u.tint, m.tintColor());
    SetColor(u.emission, m.emissionColor());
    glUniform1f(u.lit, m.shader() == ShaderKind::Lit ? 1.0f : 0.0f);
    // Both the caller and the item must allow shadows.
    glUniform1f(u.receiveShadows, receiveShadows && item.receiveShadows ? 1.0f : 0.0f);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
}

bool GlRenderBackend::Ready(GlProgram& p) {
    // An id other than 0 means built, since a failed build leaves it at 0.
    if (p.id()) return true;
    for (LateProgram& late : _late) {
        // Finds the sources that belong to this program. One that is not in the table cannot be
        // built here and ends at the last return.
        if (late.program != &p) continue;
        if (late.failed) return false;
        std::string error;
        if (p.Build(late.vertex, late.fragment, error)) return true;
        late.failed = true;
        Debug::LogError(std::string("Renderer: ") + late.name +
                        " shader failed; drawn without it: " + error);
        return false;
    }
    return false;
}

// Builds camera-facing squares on the CPU and draws each system with one call. The depth test is
// still on from Render, so meshes hide particles behind them; with depth writes off, particles do
// not hide one another.
int GlRenderBackend::DrawParticles(const CameraFrame& f) {
    if (f.particles.empty() || !Ready(_particle)) return 0;
    int draws = 0;
    // The first two rows of the view matrix are the camera's right and up axes in world space. glm
    // indexes by column first, hence [0][0], [1][0], [2][0] for a row.
    Vec3 right{f.view[0][0], f.view[1][0], f.view[2][0]};
    Vec3 up{f.view[0][1], f.view[1][1], f.view[2][1]};
    Mat4 viewProj = f.projection * f.view;
    _particle.Use();
    glUniformMatrix4fv(_particle["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
    GLint additive = _particle["uAdditive"];
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    // Two triangles that make a square. The corners run from -1 to 1 and also give the texture
    // coordinates: (k + 1) * 0.5 maps them to 0 and 1.
    static const float kCorner[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* ps : f.particles) {
        _particleVerts.clear();
        for (const Particle& p : ps->particles()) {
            // The share of its life a particle has used, from 0 at birth to 1 at the end; it
            // blends both colour and size.
            float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            Color c = Lerp(p.color, ps->endColor, t);
            // Half the side of the square. With size 2, endSizeScale 0.5 and t 0.5 it is 2 * 0.75
            // * 0.5 = 0.75, so the square is 1.5 wide.
            float s = p.size * (1.0f + (ps->endSizeScale - 1.0f) * t) * 0.5f;
            Vec3 center = ps->WorldPosition(p);
            for (const auto& k : kCorner) {
                Vec3 v = center + right * (k[0] * s) + up * (k[1] * s);
                // Nine floats in the order of the attributes set up in Init.
                _particleVerts.insert(
                    _particleVerts.end(),
                    {v.x, v.y, v.z, (k[0] + 1) * 0.5f, (k[1] + 1) * 0.5f, c.r, c.g, c.b, c.a});
            }
        }
        bool add = ps->blend == BlendMode::Additive;
        glUniform1i(additive, add ? 1 : 0);
        // Additive particles are added at full strength, without the alpha factor that additive
        // meshes use in Render; uAdditive tells the shader which case it is in.
        if (add)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(_particleVerts.size() * sizeof(float)),
                     _particleVerts.data(), GL_STREAM_DRAW);
        // Nine floats a vertex: ten particles make 60 vertices from 540 floats.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_particleVerts.size() / 9));
        ++draws;
    }
    glDepthMask(GL_TRUE);
    return draws;
}

// Draws one camera and returns the number of draw calls. The order matters: the shadow map comes
// first because it needs its own framebuffer, opaque meshes fill the depth that the sky and
// blended items test against, and the effects read the finished picture.
int GlRenderBackend::Render(const CameraFrame& f) {
    int draws = 0;
    // A picture without area has nothing to draw, and buffers of that size could not be made.
    if (f.width <= 0 || f.height <= 0) return 0;
    // Fetched before the state below is set, because making a target changes the framebuffer and
    // the viewport.
    GLuint dest = Destination(f.target);
    const int w = f.width, h = f.height;
    bool clearsColor =
        f.clear == CameraClearFlags::Skybox || f.clear == CameraClearFlags::SolidColor;
    bool effects = f.colorGrade || f.bloom;
    int samples = Renderer::antiAliasing();
    if (samples == Renderer::kAutomaticAntiAliasing) samples = _softwareRasteriser ? 1 : 4;
    // A request for 8 samples on a driver that allows 4 is held to 4.
    samples = std::clamp(samples, 1, std::max(_maxSamples, 1));
    // Cameras that draw over earlier ones go straight to the destination.
    bool offscreen = clearsColor && (samples > 1 || effects);

    Mat4 lightViewProj(1);
    _shadowMode = 0;
    const ShadowMap* shadowMap =
        f.hasLight && f.shadows > 0 ? ShadowPass(f, lightViewProj, draws) : nullptr;
    // Taken over only when there is a map, so the shader is never asked to sample one that does
    // not exist.
    if (shadowMap) _shadowMode = f.shadows;

    Buffers* buffers = offscreen ? &BuffersFor(w, h) : nullptr;
    // Without multisampling the picture is drawn straight into the texture the effects read.
    Offscreen* drawInto = nullptr;
    if (buffers) {
        drawInto = samples > 1 ? &buffers->scene : &buffers->resolve;
        // With one sample this makes resolve a texture with depth; with more it makes scene a
        // multisampled renderbuffer.
        Ensure(*drawInto, w, h, samples > 1 ? samples : 0, samples == 1, true);
    }
    // ShadowPass and Ensure may have left another framebuffer bound, so the binding and the
    // viewport are set after both.
    glBindFramebuffer(GL_FRAMEBUFFER, drawInto ? drawInto->fbo : dest);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    // Clears obey the colour and depth masks, so both are opened first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    switch (f.clear) {
        case CameraClearFlags::SolidColor:
            glClearColor(f.background.r, f.background.g, f.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);  // the sky fills the rest after the opaque meshes
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    _camera.viewProj = f.projection * f.view;
    _camera.lightViewProj = lightViewProj;
    _camera.lightDir = glm::normalize(f.lightDirection);
    // Without a light the meshes are lit by the ambient colour alone.
    _camera.lightColor = f.hasLight ? f.lightColor : Color{0, 0, 0, 1};
    _camera.ambient = f.ambient;
    _camera.shadowStrength = f.shadowStrength;
    // The size of one texel in texture coordinates. The map need not be square, so the two values
    // can differ, such as 1/2048 and 1/768.
    _camera.shadowTexel = shadowMap ? Vec2(1.0f / static_cast<float>(shadowMap->w),
                                           1.0f / static_cast<float>(shadowMap->h))
                                    : Vec2(0);
    _camera.camPos = f.cameraPosition;
    _camera.fogRange = Vec2(f.fogStart, f.fogEnd);
    _camera.fogColor = f.fogColor;
    _fog = f.fog;
    // The uniforms of the previous camera are out of date, so the first Draw must send the new
    // ones from _camera, which has to be complete by now.
    _meshInUse = nullptr;
    // Unit 1 holds the shadow map through the mesh draws; unit 0 is made active again for the code
    // that binds textures without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap ? shadowMap->tex : 0);
    glActiveTexture(GL_TEXTURE0);

    for (const auto& item : f.opaque) {
        if (!item.inView) continue;  // a caster of shadows only
        Draw(item, true);
        ++draws;
    }
    if (f.clear == CameraClearFlags::Skybox) {
        DrawSky(f);
        ++draws;
        _meshInUse = nullptr;  // the sky took the program
    }
    if (!f.blended.empty()) {
        glEnable(GL_BLEND);
        // Blended items are tested against the depth but do not write it, so one does not cut out
        // another behind it. Gather has sorted them farthest first.
        glDepthMask(GL_FALSE);
        for (const auto& item : f.blended) {
            if (item.material->blend() == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            Draw(item, true);
            ++draws;
        }
        glDepthMask(GL_TRUE);
    }
    // Changes program, vertex array and blending, which does no harm here as no mesh of this
    // camera follows.
    draws += DrawParticles(f);
    if (buffers) draws += Compose(f, *buffers, samples > 1, dest);
    glActiveTexture(GL_TEXTURE1);
    // Takes the map off the unit, so that the next shadow pass does not draw into a texture still
    // bound for reading.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return draws;
}

int GlRenderBackend::Compose(const CameraFrame& f, Buffers& b, bool multisampled, GLuint dest) {
    const int w = f.width, h = f.height;
    int draws = 0;
    if (multisampled) {
        // Only colour is resolved, so this buffer has no depth.
        Ensure(b.resolve, w, h, 0, true, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, b.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.resolve.fbo);
        // Merges the samples of each pixel into one. GL requires both rectangles to be the same
        // size for this.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);

    // Bloom is left out where its programs cannot be built.
    const BloomEffect* bloom = f.bloom && Ready(_bright) && Ready(_blur) ? f.bloom : nullptr;
    if (bloom) {
        // Bloom works at a quarter of each side: 1280 x 720 becomes 320 x 180. The lower limit of
        // 1 keeps tiny pictures from asking for an empty buffer.
        int bw = std::max(w / 4, 1), bh = std::max(h / 4, 1);
        Ensure(b.bloomA, bw, bh, 0, true, false);
        Ensure(b.bloomB, bw, bh, 0, true, false);
        glViewport(0, 0, bw, bh);
        glBindFramebuffer(GL_FRAMEBUFFER, b.bloomA.fbo);
        _bright.Use();
        glUniform1i(_bright["uSource"], 0);
        glUniform1f(_bright["uThreshold"], bloom->threshold);
        // Read through unit 0, which Render left active.
        glBindTexture(GL_TEXTURE_2D, b.resolve.color);
        FullScreen();
        _blur.Use();
        glUniform1i(_blur["uSource"], 0);
        GLint step = _blur["uStep"];
        float r = std::max(bloom->radius, 0.1f);
        // Each round blurs sideways from A into B and then upright from B back into A, so the
        // result ends in A. The second round steps twice as far: with radius 1 and a width of 320
        // the steps are 1/320 and 2/320.
        for (int pass = 0; pass < 2; ++pass) {
            float k = r * static_cast<float>(pass + 1);
            glBindFramebuffer(GL_FRAMEBUFFER, b.bloomB.fbo);
            glBindTexture(GL_TEXTURE_2D, b.bloomA.color);
            glUniform2f(step, k / static_cast<float>(bw), 0);
            FullScreen();
            glBindFramebuffer(GL_FRAMEBUFFER, b.bloomA.fbo);
            glBindTexture(GL_TEXTURE_2D, b.bloomB.color);
            glUniform2f(step, 0, k / static_cast<float>(bh));
            FullScreen();
        }
        // One bright pass and two rounds of two blur passes.
        draws += 5;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, dest);
    // Back to full size after the smaller bloom passes.
    glViewport(0, 0, w, h);
    _composite.Use();
    glUniform1i(_composite["uScene"], 0);
    glUniform1i(_composite["uBloom"], 1);
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 still holds the shadow map at this point, so it is replaced even when there is no
    // bloom.
    glBindTexture(GL_TEXTURE_2D, bloom ? b.bloomA.color : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.resolve.color);
    glUniform1i(_composite["uUseBloom"], bloom ? 1 : 0);
    glUniform1f(_composite["uBloomIntensity"], bloom ? bloom->intensity : 0.0f);
    const ColorGradeEffect* g = f.colorGrade;
    // The flag is sent each time, because the program keeps the values of the camera before. The
    // grading values themselves are sent only when the flag is on.
    glUniform1i(_composite["uUseGrade"], g ? 1 : 0);
    if (g) {
        glUniform1f(_composite["uExposure"], g->exposure);
        glUniform1f(_composite["uContrast"], g->contrast);
        glUniform1f(_composite["uSaturation"], g->saturation);
        glUniform3f(_composite["uGradeTint"], g->tint.r, g->tint.g, g->tint.b);
        glUniform1f(_composite["uVignette"], g->vignette);
    }
    // Blending and the depth test are off, so this replaces what the destination held.
    FullScreen();
    glDepthMask(GL_TRUE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return draws + 1;
}

// ---- read-back -------------------------------------------------------------------------

void GlRenderBackend::ReadPixels(RenderTexture* target, int x, int y, Texture2D& into, int intoX,
                                 int intoY, int w, int h) {
    // The caller has clipped the rectangle to the surface and moved intoX and intoY to match: a
    // request from x = -2 arrives here as x = 0 with intoX = 2.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Destination(target));
    // The window's picture is still in the back buffer until it is shown.
    if (!target) glReadBuffer(GL_BACK);
    // The texture's rows have no padding; with the default alignment of 4, GL may round a row's
    // length up.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const int ch = into.channels();
    // Row by row, straight into the texture's rows (both bottom-up).
    for (int row = 0; row < h; ++row) {
        // Steps by the full width of `into`, which may be wider than the part being read. Bytes
        // outside that part keep their value.
        std::size_t offset =
            (static_cast<std::size_t>(intoY + row) * static_cast<std::size_t>(into.width()) +
             static_cast<std::size_t>(intoX)) *
            static_cast<std::size_t>(ch);
        glReadPixels(x, y + row, w, 1, ch == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                     into.pixels().data() + offset);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Raises the version, so a GPU copy of this texture is uploaded again.
    into.Apply();
}

}  // namespace

// Returns null on failure, and Renderer::Backend then falls back to the null backend. A backend
// whose Init failed is destroyed on return, while its context is still current, so the objects it
// made are deleted.
std::unique_ptr<RenderBackend> CreateGlRenderBackend() {
    if (!SDL_GL_GetCurrentContext()) {
        Debug::LogError("Renderer: no OpenGL context is current");
        return nullptr;
    }
    auto backend = std::make_unique<GlRenderBackend>();
    std::string error;
    if (!backend->Init(error)) {
        Debug::LogError("Renderer: OpenGL set-up failed: " + error);
        return nullptr;
    }
    return backend;
}

}  // namespace tg
