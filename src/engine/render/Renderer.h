#pragma once
// Renderer: draws the enabled cameras of the scene each frame, lowest depth first, each into
// its target texture or the window, and reads pixels back.
//
// Install() joins the frame loop's Render phase (call it after Engine::Start and before the
// UI layer installs, so the UI draws on top). With a current OpenGL context it draws through
// the GL backend; without one (headless) through the null backend, which gathers the same
// frames and draws nothing.
//
// GL state after each camera and at the end of the frame, for code that draws after it:
//   framebuffer: the camera's destination (the window, 0, at the end); viewport: all of it
//   depth test off, depth writes on, face culling off, scissor off, polygon offset off
//   blending on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA); program 0; vertex array 0;
//   active texture unit 0 with no texture bound.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/CameraFrame.h"
#include "engine/render/Texture2D.h"

namespace tg {

class Camera;
class MeshRenderer;
class RenderBackend;
class RenderTexture;

struct RenderStats {
    int cameras = 0;  // drawn: a camera that would change no pixel is left out
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    // Joins the frame loop (once; again after App::Shutdown dropped the hooks).
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
    // True when pictures are really drawn (GL), false headless.
    static bool DrawsPixels();

    // Draws every enabled camera, by depth (the Render phase calls this).
    static void RenderFrame();
    // Draws one camera now, into its target or the window.
    static void RenderCamera(Camera* camera);

    // Reads an RGB rectangle of a target (null: the window's picture drawn so far) into a new
    // texture of w x h; parts outside the surface read black. Headless the whole picture is
    // black, with a log line.
    static Texture2D ReadPixels(RenderTexture* target, int x, int y, int w, int h);
    // Renders one camera into a fresh w x h target and reads it all back; the camera's own
    // target is left as it was.
    static Texture2D RenderToTexture(Camera* camera, int w, int h);

    // What a camera would draw: enabled renderers with a mesh on active objects in its culling
    // mask (tests and the gather pass).
    static std::vector<MeshRenderer*> CollectVisible(const Camera& camera);

    // Called after each camera has drawn, with its destination still bound: the UI draws the
    // canvases of that camera here. Returns an id for RemoveCameraCallback.
    using CameraCallback = std::function<void(Camera&)>;
    static int AddCameraCallback(CameraCallback fn);
    static void RemoveCameraCallback(int id);

    // Binds a target (null: the window) for drawing code outside the renderer, such as the
    // interface drawn into a picture; nothing happens headless.
    static void BindTarget(RenderTexture* target);

    // GL texture names, for drawing code outside the renderer (0 headless).
    static unsigned NativeTexture(const Texture2D& t);
    static unsigned NativeTexture(RenderTexture& t);

    // Multisampling of the cameras that clear: 1 = off, up to 16, or kAutomaticAntiAliasing
    // (the default): 4 samples on a graphics card, none on a software rasteriser, where they
    // would cost about as much as the rest of the frame.
    static constexpr int kAutomaticAntiAliasing = 0;
    static void SetAntiAliasing(int samples);
    static int antiAliasing();

    static const RenderStats& stats();

    // Called by meshes, targets and textures as they go.
    static void ForgetMesh(std::uint64_t id);
    static void ForgetTarget(std::uint64_t id);
    static void ForgetTexture(std::uint64_t id);

private:
    static RenderBackend* Backend();
    static void Gather(Camera& camera, CameraFrame& frame);
};

}  // namespace tg
