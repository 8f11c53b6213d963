#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/ScratchBuffers.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace tg {
namespace {

struct RendererState {
    std::unique_ptr<RenderBackend> backend;
    std::uint32_t context = 0;  // CurrentGlContextId() the backend was made for
    int hook = -1;
    std::vector<std::pair<int, std::shared_ptr<Renderer::CameraCallback>>> callbacks;
    int nextCallback = 1;
    RenderStats stats;
    int samples = Renderer::kAutomaticAntiAliasing;
    CameraFrame frame;             // reused: no allocation per frame once grown
    std::vector<Camera*> cameras;  // reused
    // By render texture: the key of the picture it holds (PictureKey).
    std::unordered_map<std::uint64_t, std::uint64_t> pictures;
};

RendererState& R() {
    // Never destroyed: meshes and components may still go away during exit.
    static auto* r = new RendererState;
    return *r;
}

bool IsVisibleTo(const MeshRenderer& mr, const Camera& cam) {
    if (!mr.isActiveAndEnabled() || mr.IsDestroyPending()) return false;
    if (!mr.mesh() || mr.mesh()->triangleCount() == 0) return false;
    return (LayerMask::Bit(mr.gameObject()->layer()) & cam.cullingMask()) != 0;
}

const Material& DefaultMaterial() {
    static Material m(ShaderKind::Lit, "Default");
    return m;
}

// A backend without pixels must not keep GL names of a context that is gone.
// Contexts are told apart by a number that never repeats: a new context may reuse the address
// of one that is gone.
bool ContextChanged() {
    return CurrentGlContextId() != R().context;
}

// A key of everything a frame's picture depends on, for a camera that draws into a texture: a
// picture whose key the texture already holds is not drawn again (the building shown in a
// corner of the screen holds still most of the time, and on a software rasteriser each camera
// costs a pass over its target). 0 for a frame that is always drawn (particles, effects).
std::uint64_t PictureKey(const CameraFrame& f, std::uint32_t context) {
    if (!f.particles.empty() || f.colorGrade || f.bloom) return 0;
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto add = [&h](const auto& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    add(context);
    add(f.width);
    add(f.height);
    add(f.view);
    add(f.projection);
    add(f.cameraPosition);
    add(f.clear);
    add(f.background);
    add(f.hasLight);
    add(f.lightDirection);
    add(f.lightColor);
    add(f.shadows);
    add(f.shadowStrength);
    for (const Color& c : {f.ambient, f.skyTop, f.skyHorizon, f.skyBottom, f.fogColor}) add(c);
    add(f.fog);
    add(f.fogStart);
    add(f.fogEnd);
    for (const auto* items : {&f.opaque, &f.blended})
        for (const DrawItem& d : *items) {
            add(d.mesh->id());
            add(d.mesh->version());
            add(d.model);
            add(d.castShadows);
            add(d.receiveShadows);
            add(d.inView);
            const Material& m = *d.material;
            add(m.shader());
            add(m.blend());
            add(m.color());
            add(m.tintColor());
            add(m.emissionColor());
        }
    return h == 0 ? 1 : h;
}

// True when the frame's target already holds its picture; otherwise notes the picture about to
// be drawn.
bool HoldsPicture(const CameraFrame& f) {
    if (!f.target) return false;
    const std::uint64_t key = PictureKey(f, R().context);
    std::uint64_t& held = R().pictures[f.target->id()];
    if (key != 0 && key == held) return true;
    held = key;
    return false;
}

// False when the box lies wholly beyond one side of the view volume (all eight corners outside
// the same clip plane): the software rasteriser shades every vertex it is given, seen or not.
bool InFrustum(const Mat4& localToClip, const Bounds& local) {
    if (local.empty) return true;
    bool outside[6] = {true, true, true, true, true, true};
    for (int i = 0; i < 8; ++i) {
        const Vec3 p{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                     i & 4 ? local.max.z : local.min.z};
        const Vec4 c = localToClip * Vec4(p, 1);
        outside[0] = outside[0] && c.x < -c.w;
        outside[1] = outside[1] && c.x > c.w;
        outside[2] = outside[2] && c.y < -c.w;
        outside[3] = outside[3] && c.y > c.w;
        outside[4] = outside[4] && c.z < -c.w;
        outside[5] = outside[5] && c.z > c.w;
    }
    for (bool o : outside)
        if (o) return false;
    return true;
}

// False for a camera that would only clear the depth of what it draws on and finds nothing in
// view (a 3D picture over the board while it waits off to the side): on a software rasteriser
// each camera costs a pass over its whole target. Drawn all the same when a later camera draws
// on the same target without clearing depth, since that one sees the cleared depth.
bool ChangesPixels(const CameraFrame& f, const std::vector<Camera*>& cameras, std::size_t index) {
    const bool keepsColor =
        f.clear == CameraClearFlags::Depth || f.clear == CameraClearFlags::Nothing;
    const bool opaqueInView =
        std::any_of(f.opaque.begin(), f.opaque.end(), [](const DrawItem& d) { return d.inView; });
    if (!keepsColor || opaqueInView || !f.blended.empty() || !f.particles.empty()) return true;
    for (std::size_t j = index + 1; j < cameras.size(); ++j)
        if (cameras[j]->targetTexture() == f.target &&
            cameras[j]->clearFlags() == CameraClearFlags::Nothing)
            return true;
    return false;
}

}  // namespace

RenderBackend* Renderer::Backend() {
    auto& r = R();
    if (!r.backend || ContextChanged()) {
        r.backend.reset();
        r.context = CurrentGlContextId();
        if (r.context) r.backend = CreateGlRenderBackend();
        if (!r.backend) r.backend = std::make_unique<NullRenderBackend>();
    }
    return r.backend.get();
}

void Renderer::Install() {
    auto& r = R();
    if (r.hook >= 0) App::RemoveHook(r.hook);
    r.hook = App::AddHook(FramePhase::Render, [] { RenderFrame(); });
    Backend();
    Debug::Log(DrawsPixels() ? "Renderer: OpenGL" : "Renderer: headless, nothing is drawn");
}

void Renderer::Uninstall() {
    auto& r = R();
    if (r.hook >= 0) App::RemoveHook(r.hook);
    r.hook = -1;
    r.backend.reset();
    r.context = 0;
}

bool Renderer::IsInstalled() {
    return R().hook >= 0;
}

bool Renderer::DrawsPixels() {
    return Backend()->drawsPixels();
}

void Renderer::SetAntiAliasing(int samples) {
    R().samples = samples == kAutomaticAntiAliasing ? samples : std::clamp(samples, 1, 16);
}
int Renderer::antiAliasing() {
    return R().samples;
}

const RenderStats& Renderer::stats() {
    return R().stats;
}

int Renderer::AddCameraCallback(CameraCallback fn) {
    int id = R().nextCallback++;
    R().callbacks.emplace_back(id, std::make_shared<CameraCallback>(std::move(fn)));
    return id;
}

void Renderer::RemoveCameraCallback(int id) {
    auto& c = R().callbacks;
    c.erase(std::remove_if(c.begin(), c.end(), [&](const auto& x) { return x.first == id; }),
            c.end());
}

std::vector<MeshRenderer*> Renderer::CollectVisible(const Camera& camera) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* mr : MeshRenderer::All())
        if (IsVisibleTo(*mr, camera)) out.push_back(mr);
    return out;
}

void Renderer::Gather(Camera& cam, CameraFrame& f) {
    f.Clear();
    f.camera = &cam;
    f.target = cam.targetTexture();
    f.width = cam.pixelWidth();
    f.height = cam.pixelHeight();
    f.view = cam.worldToCameraMatrix();
    f.projection = cam.projectionMatrix();
    f.cameraPosition = cam.transform()->position();
    f.clear = cam.clearFlags();
    f.background = cam.backgroundColor();

    Light* light = Light::Main();
    f.hasLight = light != nullptr;
    if (light) {
        f.lightDirection = light->direction();
        const Color& c = light->color();
        float i = light->intensity();
        f.lightColor = {c.r * i, c.g * i, c.b * i, 1};
        f.shadows = static_cast<int>(light->shadows());
        f.shadowStrength = std::clamp(light->shadowStrength(), 0.0f, 1.0f);
    }
    f.ambient = RenderSettings::ambientLight;
    f.skyTop = RenderSettings::skyTopColor;
    f.skyHorizon = RenderSettings::skyHorizonColor;
    f.skyBottom = RenderSettings::skyBottomColor;
    f.fog = RenderSettings::fog;
    f.fogColor = RenderSettings::fogColor;
    f.fogStart = RenderSettings::fogStartDistance;
    f.fogEnd = RenderSettings::fogEndDistance;
    if (const std::optional<CameraLighting>& own = cam.ownLighting()) {
        f.hasLight = true;
        f.lightDirection = glm::normalize(own->direction);
        f.lightColor = own->color;
        f.shadows = 0;
        f.ambient = own->ambient;
        f.fog = false;
    }

    const Mat4 viewProj = f.projection * f.view;
    for (MeshRenderer* mr : MeshRenderer::All()) {
        if (!IsVisibleTo(*mr, cam)) continue;
        DrawItem item;
        item.mesh = mr->mesh().get();
        item.material = mr->sharedMaterial() ? mr->sharedMaterial().get() : &DefaultMaterial();
        item.model = mr->transform()->localToWorldMatrix();
        item.castShadows = mr->castShadows();
        item.receiveShadows = mr->receiveShadows();
        item.inView = InFrustum(viewProj * item.model, item.mesh->bounds());
        const bool blended = item.material->IsBlended();
        // What lies outside the view is drawn only for the shadow it may cast into it.
        if (!item.inView && (blended || !item.castShadows)) continue;
        Vec4 c = f.view * item.model * Vec4(item.mesh->bounds().center(), 1);
        item.viewDepth = -c.z;
        (blended ? f.blended : f.opaque).push_back(item);
    }
    InsertionSort(f.blended.begin(), f.blended.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        if (!(LayerMask::Bit(ps->gameObject()->layer()) & cam.cullingMask())) continue;
        f.particles.push_back(ps);
    }
    if (auto* g = cam.GetComponent<ColorGradeEffect>(); g && g->isActiveAndEnabled())
        f.colorGrade = g;
    if (auto* b = cam.GetComponent<BloomEffect>(); b && b->isActiveAndEnabled()) f.bloom = b;
}

namespace {
void RunCallbacks(Camera& cam) {
    // A callback may add or remove callbacks, or draw a camera itself: call a snapshot.
    static ScratchBuffers<std::shared_ptr<Renderer::CameraCallback>> scratch;
    auto calling = scratch.Take();
    for (auto& [id, fn] : R().callbacks) calling->push_back(fn);
    for (auto& fn : *calling) (*fn)(cam);
}
}  // namespace

void Renderer::RenderFrame() {
    auto& r = R();
    RenderBackend* b = Backend();
    r.stats = {};
    b->BeginFrame(Screen::width(), Screen::height());
    r.cameras.clear();
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled() && !c->IsDestroyPending()) r.cameras.push_back(c);
    InsertionSort(r.cameras.begin(), r.cameras.end(),
                  [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (std::size_t i = 0; i < r.cameras.size(); ++i) {
        Camera* c = r.cameras[i];
        Gather(*c, r.frame);
        if (ChangesPixels(r.frame, r.cameras, i) && !HoldsPicture(r.frame)) {
            r.stats.drawCalls += b->Render(r.frame);
            for (const auto& item : r.frame.opaque)
                if (item.inView) r.stats.triangles += item.mesh->triangleCount();
            for (const auto& item : r.frame.blended)
                r.stats.triangles += item.mesh->triangleCount();
            ++r.stats.cameras;
        }
        if (!r.callbacks.empty()) {
            b->BindDestination(r.frame.target, r.frame.width, r.frame.height);
            RunCallbacks(*c);
        }
    }
    b->EndFrame();
}

void Renderer::RenderCamera(Camera* camera) {
    if (!camera) return;
    auto& r = R();
    RenderBackend* b = Backend();
    CameraFrame frame;
    Gather(*camera, frame);
    if (frame.target) r.pictures.erase(frame.target->id());  // drawn over, whatever it held
    b->Render(frame);
    if (!r.callbacks.empty()) {
        b->BindDestination(frame.target, frame.width, frame.height);
        RunCallbacks(*camera);
    }
    b->EndFrame();
}

Texture2D Renderer::ReadPixels(RenderTexture* target, int x, int y, int w, int h) {
    Texture2D out(std::max(w, 0), std::max(h, 0), TextureFormat::RGB24);
    RenderBackend* b = Backend();
    if (!b->drawsPixels()) {
        Debug::Log("Renderer: nothing is drawn headless; the read-back picture is black");
        return out;
    }
    int sw = target ? target->width() : Screen::width();
    int sh = target ? target->height() : Screen::height();
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, sw), y1 = std::min(y + h, sh);
    if (x1 > x0 && y1 > y0) b->ReadPixels(target, x0, y0, out, x0 - x, y0 - y, x1 - x0, y1 - y0);
    b->EndFrame();
    return out;
}

Texture2D Renderer::RenderToTexture(Camera* camera, int w, int h) {
    RenderTexture rt(w, h, 24);
    RenderTexture* old = camera ? camera->targetTexture() : nullptr;
    if (camera) {
        camera->SetTargetTexture(&rt);
        RenderCamera(camera);
        camera->SetTargetTexture(old);
    }
    return ReadPixels(&rt, 0, 0, rt.width(), rt.height());
}

void Renderer::BindTarget(RenderTexture* target) {
    if (!DrawsPixels()) return;
    Backend()->BindDestination(target, target ? target->width() : Screen::width(),
                               target ? target->height() : Screen::height());
}

unsigned Renderer::NativeTexture(const Texture2D& t) {
    return Backend()->NativeTexture(t);
}
unsigned Renderer::NativeTexture(RenderTexture& t) {
    return Backend()->NativeTexture(t);
}

// Forgetting never makes a backend: after shutdown there is nothing left to free.
void Renderer::ForgetMesh(std::uint64_t id) {
    if (R().backend && !ContextChanged()) R().backend->ForgetMesh(id);
}
void Renderer::ForgetTarget(std::uint64_t id) {
    R().pictures.erase(id);
    if (R().backend && !ContextChanged()) R().backend->ForgetTarget(id);
}
void Renderer::ForgetTexture(std::uint64_t id) {
    if (R().backend && !ContextChanged()) R().backend->ForgetTexture(id);
}

}  // namespace tg
