#pragma once
// UiFixture: a headless engine with one canvas at the reference size (1 unit = 1 pixel) and
// helpers to build widgets and drive the pointer frame by frame.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace tg::test {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(750, 1334);
        canvasObject = GameObject::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A UI object at a rectangle in canvas units (lower-left corner and size), anchored at the
    // parent's lower left.
    GameObject* Box(const std::string& name, float x, float y, float w, float h,
                    GameObject* parent = nullptr) {
        GameObject* go = GameObject::CreateUI(name, (parent ? parent : canvasObject)->transform());
        RectTransform* r = go->rectTransform();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        r->SetAnchoredPosition({x, y});
        r->SetSizeDelta({w, h});
        return go;
    }
    // An image (raycast target) with a button; counts its clicks in `clicks`.
    Button* MakeButton(const std::string& name, float x, float y, float w, float h, int* clicks,
                       GameObject* parent = nullptr) {
        GameObject* go = Box(name, x, y, w, h, parent);
        go->AddComponent<Image>();
        Button* b = go->AddComponent<Button>();
        if (clicks) b->AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Down(float x, float y) {
        Input::FeedPointerDown({x, y});
        Frames(1);
    }
    void MoveTo(float x, float y) {
        Input::FeedPointerMove({x, y});
        Frames(1);
    }
    void Up(float x, float y) {
        Input::FeedPointerUp({x, y});
        Frames(1);
    }
    void Tap(float x, float y) {
        Down(x, y);
        Up(x, y);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace tg::test
