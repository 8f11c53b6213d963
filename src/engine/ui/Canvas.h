#pragma once
// Canvas: the root of a 2D interface drawn over the 3D scene. It lays its children out in
// canvas units (750 x 1334 reference, scaled so 1334 units fill the screen height) and draws
// them in hierarchy order; canvases stack by sortingOrder (higher on top).
//
// A canvas under another canvas is part of it, unless it overrides the sorting.
// While any canvas is live the EventSystem runs each frame (FramePhase::UIEvents).
#include <vector>

#include "engine/core/Component.h"

namespace tg {

class Canvas : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // A nested canvas with its own sorting draws as a separate layer.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v) { _overrideSorting = v; }

    // True when this canvas draws as its own layer (a root canvas or an overriding one).
    bool IsLayer() const;
    // Pixels per canvas unit (the same for every canvas).
    static float scaleFactor();

    // Live canvases that draw as layers, bottom first (sorting order, then age). The list is
    // reused: it stays valid until the next call.
    static const std::vector<Canvas*>& Layers();
    // The canvas layer an object draws in, or null.
    static Canvas* LayerOf(const GameObject* object);
    static int liveCount();

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    long long _serial = 0;  // enable order; breaks sorting ties
};

}  // namespace tg
