#pragma once
// NoMoreMoveUIController: the dead-end panel. The driver opens it when a swipe moves nothing
// and no move is left. It offers a way out: sort the board (once per game), a free gift, back
// to the board (to use an item), or give up, which ends the game with the result panel.
//
// While it is open the HUD is slid away and the camera shows the stuck board from its
// dead-end framing; every way back to the board undoes both.
#include "app/PanelController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tg {

class Button;
class TextLocalizationController;
class Transform;

class NoMoreMoveUIController : public PanelController {
public:
    // Seconds of the camera's move to the dead-end framing and back.
    static constexpr float kCameraMoveSeconds = 0.5f;

    static inline NoMoreMoveUIController* _instance = nullptr;

    // Sorts the board; offered once per game.
    Ref<Button> _adSortButton;
    // Gives up: ends the game and shows the result.
    Ref<Button> _goToWorldButton;
    // Closes the panel and gives the board back.
    Ref<Button> _returnToGameButton;
    // Opens the gift panel.
    Ref<Button> _adRewardButton;
    // The explanation, which offers the sort only while it is still there.
    Ref<TextLocalizationController> _infoText;
    // The last value given to SetOnUI: the sort was already used in this game.
    bool _isAlreadyShowAds = false;
    // Where the layout puts the give-up button (beside the sort button), captured when the
    // panel is created; without the sort it moves to the middle of its row.
    Vec2 _goToWorldButtonPos{0, 0};

    // Builds the panel under `canvas` and returns it; it hides itself when it starts.
    static NoMoreMoveUIController* Create(Transform* canvas);

    // Opens the panel; `isAlreadyShowAds` is the record's _isShowSortAd.
    void SetOnUI(bool isAlreadyShowAds);
    // Closes it and gives the board back (HUD in, camera to the play framing).
    void CloseUI();
    // The sort: marks it used for this game, saves the record, sorts and closes.
    void AdFinishCallback();
    // The gift panel reports a granted gift; nothing here changes with it.
    void SetGiftNotiUIState() {}
    void BackButtonEvent();

    // The four buttons.
    void OnAdSortButton();
    void OnReturnToGameButton();
    void OnAdRewardButton();
    void OnGoToWorldButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace tg
