/*
 * Computes what an interface object inherits from its ancestors: placement, opacity, pointer flags
 * and clipping. Descend derives one node from its parent's, and NodeOf repeats that from the root
 * down for a single object. Skips tells a walk which children to leave out.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ForEachComponent.h"
#include "engine/ui/RectMask2D.h"

namespace tg {
namespace {

RectTransform::Rect Intersect(const RectTransform::Rect& a, const RectTransform::Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give size zero, not a negative one: spans 0 to 10 and 20 to 30
    // yield x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// The node of `object`, given the node of its parent (or the screen when it has none).
UiNode CanvasWalker::Descend(const UiNode* parent, GameObject* object) {
    UiNode n;
    n.object = object;
    n.rect = object->rectTransform();
    if (parent) {
        n.alpha = parent->alpha;
        n.blocksRaycasts = parent->blocksRaycasts;
        n.interactable = parent->interactable;
        n.clip = parent->clip;
    }
    if (n.rect) {
        // A rectangle under a plain Transform lays out on the screen.
        bool rectParent = parent && parent->rect;
        RectTransform::Rect parentRect =
            rectParent ? parent->localRect : RectTransform::ScreenRectInUnits();
        RectTransform::Placement p = n.rect->PlaceIn(parentRect);
        n.localRect = p.rect;
        // Reads right to left: local space to the parent's space, then on to canvas units.
        n.toCanvas = (rectParent ? parent->toCanvas : glm::mat3(1.0f)) * n.rect->LocalToParent(p);
    } else {
        n.localRect = RectTransform::ScreenRectInUnits();
    }
    // Runs after the parent's values are copied in, so a group of 0.5 under another of 0.5 gives
    // 0.25, while one that ignores its parents replaces the inherited values.
    ForEachComponent<CanvasGroup>(object, [&](CanvasGroup* g) {
        if (!g->enabled()) return;
        if (g->ignoreParentGroups()) {
            n.alpha = g->alpha();
            n.blocksRaycasts = g->blocksRaycasts();
            n.interactable = g->interactable();
        } else {
            n.alpha *= g->alpha();
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts();
            n.interactable = n.interactable && g->interactable();
        }
    });
    ForEachComponent<RectMask2D>(object, [&](RectMask2D* m) {
        if (!m->enabled() || !n.rect) return;
        // Needs the node's rectangle and matrix, so masks come after placement. Nested masks can
        // only shrink the clip.
        RectTransform::Rect mine = m->CanvasClipRect(n);
        n.clip = n.clip ? Intersect(*n.clip, mine) : mine;
    });
    return n;
}

UiNode CanvasWalker::NodeOf(GameObject* object) {
    Transform* parent = object->transform()->parent();
    if (!parent) return Descend(nullptr, object);
    UiNode above = NodeOf(parent->gameObject());
    return Descend(&above, object);
}

bool CanvasWalker::Skips(const GameObject* go) {
    if (!go->activeSelf() || go->IsDestroyPending()) return true;
    // A canvas with its own layer is walked separately; entering it here too would visit its
    // objects twice. A disabled canvas does not count, so its objects stay in this walk.
    bool ownLayer = false;
    ForEachComponent<Canvas>(
        go, [&](Canvas* c) { ownLayer = ownLayer || (c->enabled() && c->IsLayer()); });
    return ownLayer;
}

}  // namespace tg
