#pragma once
// CanvasWalker: visits the active objects of one canvas layer in drawing order (parents before
// children, siblings in order), with what the hierarchy above each one decides: where it is,
// how opaque its canvas groups make it, whether it takes the pointer, and its clip rectangle.
// Drawing and ray casts both walk the canvas this way, so what is hit is what is seen.
#include <optional>

#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace tg {

struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // null for a plain Transform
    glm::mat3 toCanvas{1.0f};       // local space -> canvas units
    RectTransform::Rect localRect;  // the element's rectangle in local space
    float alpha = 1;                // product of the canvas groups above (and on) it
    bool blocksRaycasts = true;
    bool interactable = true;
    std::optional<RectTransform::Rect> clip;  // in canvas units, from RectMask2D above or on it
};

class CanvasWalker {
public:
    // Calls visit(const UiNode&) for each node; returning false skips the node's children.
    template <class Visit>
    static void Walk(Canvas* layer, Visit&& visit) {
        if (!layer || !layer->isActiveAndEnabled()) return;
        WalkFrom(NodeOf(layer->gameObject()), visit);
    }
    // The node of one object as its layer's walk would see it (ray casts, the click command).
    static UiNode NodeOf(GameObject* object);
    // The node of `object` given its parent's node (null at the root).
    static UiNode Descend(const UiNode* parent, GameObject* object);
    // Children the walk leaves out: inactive, being destroyed, or a canvas layer of their own.
    static bool Skips(const GameObject* child);

private:
    template <class Visit>
    static void WalkFrom(const UiNode& node, Visit& visit) {
        if (!visit(node)) return;
        for (Transform* child : node.object->transform()->children()) {
            GameObject* go = child->gameObject();
            if (!Skips(go)) WalkFrom(Descend(&node, go), visit);
        }
    }
};

}  // namespace tg
