#pragma once
// TutorialUIController: the five guide pages shown once, at the start of the player's first
// game. The pages lie side by side on a strip that the player swipes or turns with the next
// button (or the Left/Right arrows); a row of dots shows the page, close or the back key ends it.
#include <array>

#include "app/PanelController.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace tg {

class Button;
class Image;
class RectTransform;
class TextLocalizationController;
class Transform;

class TutorialUIController : public PanelController,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    static constexpr int kPageCount = 5;
    // The width of one page in canvas units: page i shows when the strip is at -kOffset * i.
    static constexpr int _offset = 550;
    // A last drag step longer than this turns one page further when the finger lifts.
    static constexpr float kFlickUnits = 20;

    static inline TutorialUIController* _instance = nullptr;

    // Ends the tutorial.
    Ref<Button> _closeButton;
    // The next page; from the last page back to the first.
    Ref<Button> _nextButton;
    // The next button's label binding: "Tuto_Next", or "Tuto_View" on the last page.
    Ref<TextLocalizationController> _nextButtonText;
    // The strip carrying the pages (these transforms are the panel's own children).
    RectTransform* _tutorialImageAnchor = nullptr;
    // The pages, in order.
    std::array<RectTransform*, kPageCount> _tutorialRectTransform{};
    // One dot per page.
    std::array<Ref<Image>, kPageCount> _dotImage;
    // The area that takes the swipes (drags elsewhere on the panel turn nothing).
    RectTransform* _dragArea = nullptr;

    int _currIndex = 0;
    // The pointer's x at the previous drag step, in canvas units.
    float _oldPosX = 0;
    // The pointer's movement to the left during the last drag step, in canvas units.
    float _deltaX = 0;
    // Canvas width / screen width in pixels, taken when the panel starts.
    float _screenWidthRatio = 1;

    // Builds the panel under `canvas` and returns it; it hides itself when it starts.
    static TutorialUIController* Create(Transform* canvas);

    // Opens the tutorial on page 0.
    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    // Redraws the dots and the next button's label for the current page.
    void SetTutorialUI();

    void OnNextButton();
    void OnCloseButton();

    // The swipe, fed from the pointer through the drag events of the page area.
    void StartDrag();
    void OnDragStep();
    void DragEnd();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The page whose centre is nearest the panel's centre (the first on a tie).
    int NearestPage() const;
    // The pointer's x in canvas units.
    float PointerX() const;
    // Canvas units per screen pixel across, for the screen as it is now.
    void TakeScreenWidthRatio();
    // Slides the strip to the current page.
    void MoveStrip(Ease ease);

    bool _isDragging = false;
    // The board's input switch as it was when the tutorial opened (the arrows are ours then).
    bool _boardInputWasOn = false;
};

}  // namespace tg
