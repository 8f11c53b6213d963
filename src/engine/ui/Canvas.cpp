/*
 * Keeps the registry of enabled canvases and works out which of them draw as separate layers and
 * in what order. The first canvas enabled installs the hook that runs the EventSystem, and the
 * last one disabled removes it. Layer status is worked out on each query, so changes to parents or
 * sorting need no notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ForEachComponent.h"

namespace tg {
namespace {

struct Registry {
    std::vector<Canvas*> live;
    std::vector<Canvas*> layers;  // reused by Layers()
    int hook = 0;
    long long serial = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

Canvas* EnabledCanvasOn(const GameObject* go) {
    return FirstEnabled<Canvas>(go);
}

}  // namespace

void Canvas::Awake() {
    RectTransform* rect = gameObject()->rectTransform();
    if (!rect) {
        Debug::LogWarning("Canvas on '" + gameObject()->name() +
                          "' is not a UI object; its children lay out on the whole screen");
        return;
    }
    // A root canvas covers the screen.
    if (!dynamic_cast<RectTransform*>(rect->parent())) {
        rect->FillParent();
        rect->SetPivot({0.5f, 0.5f});
    }
}

void Canvas::OnEnable() {
    auto& r = R();
    // Enabling a canvas again gives it a new serial, so it moves above others with the same
    // sorting order.
    _serial = ++r.serial;
    r.live.push_back(this);
    if (r.live.size() == 1)
        r.hook = App::AddHook(FramePhase::UIEvents, [] { EventSystem::Process(); });
}

void Canvas::OnDisable() {
    auto& r = R();
    r.live.erase(std::remove(r.live.begin(), r.live.end(), this), r.live.end());
    if (r.live.empty()) {
        App::RemoveHook(r.hook);
        r.hook = 0;
        // Forgets any press in progress, since no further events will be processed to end it.
        EventSystem::Reset();
    }
}

bool Canvas::IsLayer() const {
    if (_overrideSorting) return true;
    // Any enabled canvas further up absorbs this one, not just one on the direct parent.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (EnabledCanvasOn(p->gameObject())) return false;
    return true;
}

float Canvas::scaleFactor() {
    return RectTransform::CanvasScale();
}

const std::vector<Canvas*>& Canvas::Layers() {
    std::vector<Canvas*>& out = R().layers;
    out.clear();
    for (Canvas* c : R().live)
        if (c->IsLayer()) out.push_back(c);
    // Serials are unique, so the order is total: orders 0, 5, 0 with serials 1, 2, 3 sort to
    // serials 1, 3, 2.
    InsertionSort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        return a->_serial < b->_serial;
    });
    return out;
}

Canvas* Canvas::LayerOf(const GameObject* object) {
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        Canvas* c = EnabledCanvasOn(t->gameObject());
        // A nested canvas that is not a layer is passed over, and the search goes on to the one it
        // belongs to.
        if (c && c->isActiveAndEnabled() && c->IsLayer()) return c;
    }
    return nullptr;
}

int Canvas::liveCount() {
    return static_cast<int>(R().live.size());
}

}  // namespace tg
