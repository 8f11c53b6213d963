#pragma once
// WorldMainUIController: the screen over the world map - the country carousel (arrows, a
// horizontal swipe, the name, the progress and three dots), the country button with its
// unlock sequence, and the corner buttons with their badges. It also keeps the daily gift
// window: every tenth of a second it checks whether the window has ended.
//
// Keys: Left and Right step the carousel, Enter presses the country button.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

class Animation;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class SpriteChangeController;
class Text;

class WorldMainUIController : public Component {
public:
    // The most gifts a window gives.
    static constexpr int kGiftsPerWindow = 5;
    // The hour at which the gift window ends each day.
    static constexpr int kGiftRefreshHour = 19;
    // Seconds between gift window checks.
    static constexpr float kGiftCheckInterval = 0.1f;
    // A last drag movement beyond this many canvas units steps one country.
    static constexpr float kSwipeThreshold = 20.0f;
    // World units the world slides per canvas unit dragged.
    static constexpr float kDragToWorld = -0.005f;
    // Anchored positions of the arrows when shown and when hidden.
    static inline const Vec2 kLeftShown{60, 0}, kLeftHidden{-120, 0};
    static inline const Vec2 kRightShown{-60, 0}, kRightHidden{120, 0};
    static constexpr float kNameFadeSeconds = 0.5f;

    // The live screen.
    static inline WorldMainUIController* _instance = nullptr;

    RectTransform* _topUIAnchor = nullptr;
    Button* _settingButton = nullptr;
    RectTransform* _bottomUIAnchor = nullptr;
    Button* _countrySelectButton = nullptr;
    Animation* _buttonUnlockAni = nullptr;
    SpriteChangeController* _buttonSpriteChangeCtrl = nullptr;
    Text* _countryNameText = nullptr;
    CanvasGroup* _countryNameUIGroup = nullptr;
    std::array<Image*, 3> _countryIndexDotImage{};
    Button* _adGiftButton = nullptr;
    Button* _missionButton = nullptr;
    SpriteChangeController* _notiImage = nullptr;
    Text* _notiCountText = nullptr;
    Button* _leftButton = nullptr;
    Button* _rightButton = nullptr;
    Image* _swipeImage = nullptr;
    // The landmarks built in the country shown, under its name.
    Text* _progressText = nullptr;
    // The bars' laid-out (hidden) positions.
    Vec3 _topUIOriginPos{0};
    Vec3 _bottomUIOriginPos{0};
    int _selectedCountryIndex = 0;
    float _oldPosX = 0;
    float _deltaX = 0;
    float _screenWidthRatio = 1;
    float _giftRefreshTime = 0;
    Color _dotEnabledColor{1, 1, 1, 1};
    Color _dotDisabledColor{1, 1, 1, 0.3764706f};

    void SetOnOffUI(bool isOn);
    void SetOnOffCountryName(bool isOn);
    void SetCountryButtonState(int index);
    void MoveLeftCountry();
    void MoveRightCountry();
    void OnBeginDrag();
    void OnDrag();
    void OnDragEnd();
    void PlayCountrySelectButtonUnlockAction();
    Sequence CountrySelectButtonUnlockAction();
    void SetGiftNotiUIState();
    void SetMissionNotiUIState();
    // The gift window check: a new window when the stored end has passed, else the time left.
    void RefreshAdTime();
    // The country button: the difficulty cards of an open country, a pop-up for a locked one.
    void CountrySelectButtonEvent();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the screen under `canvas`, hidden until the opening sequence shows it.
    static WorldMainUIController* Create(Transform* canvas);

private:
    Sequence CountryNameUIAction(bool isOn);
    // The pointer's x in canvas units.
    float PointerX() const;
    // Canvas units per screen pixel across, for the screen as it is now.
    void TakeScreenWidthRatio();
    // The selection can be used: shown and not covered by a panel or the unlock sequence.
    bool IsUsable() const;
    bool _isOn = false;
};

}  // namespace tg
