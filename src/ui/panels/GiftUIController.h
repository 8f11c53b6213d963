#pragma once
// GiftUIController: the daily gift panel. Five gifts per window; each one, once the player
// agrees in the pop-up, is one item of a random kind. While gifts are left the panel shows a
// gift icon; when all five are taken it shows the time until the window ends ("HH:MM:SS").
// The window itself is kept by the world screen; in the play scene the count stays as it was.
//
// Both scenes open it: the world screen's gift button and the dead-end panel's free gift. What
// a gift changes on the screens above this folder (the items received, the world's badge, the
// HUD's counts) goes through the callbacks the scene sets when it builds the panel.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PanelController.h"
#include "engine/core/Clock.h"
#include "model/RewardItem.h"

namespace tg {

class Button;
class GameObject;
class Sprite;
class Text;

class GiftUIController : public PanelController {
public:
    using ItemsCallback = std::function<void(const std::vector<RewardItem>&)>;
    using VoidCallback = std::function<void()>;
    // Does its work and tells whether its screen was there to do it.
    using PresenceCallback = std::function<bool()>;

    // The most gifts a window gives.
    static constexpr int kGiftCount = 5;
    // Seconds between updates of the remaining time while the panel is shown.
    static constexpr float kRemainTimeInterval = 0.1f;

    // The live panel of the scene.
    static inline GiftUIController* _instance = nullptr;

    // When the current gift window ends, as stored; read and parsed again only after the
    // preference store changed, since both screens ask ten times a second.
    static DateTime StoredRefreshTime();

    // Shown while gifts are left.
    GameObject* _iconImageObj = nullptr;
    // Shown once all gifts are taken, with the time left in `_remainTime`.
    GameObject* _remainTimeObj = nullptr;
    Text* _remainTime = nullptr;
    // The gifts; each has a child "Image_Frame" (sprite 0 taken, 1 available) and a child
    // "Text" bound to its key.
    std::array<Button*, kGiftCount> _giftButton{};
    // The gifts' labels, held for the layout; the panel writes them only through their keys.
    std::array<Text*, kGiftCount> _giftStateText{};
    Button* _closeButton = nullptr;
    float _refreshTime = 0;

    // Opens the items-received panel with the granted item.
    ItemsCallback _showItemsReceived;
    // Refreshes the world screen's gift badge; false when there is no world screen.
    PresenceCallback _refreshWorldGiftBadge;
    // Tells the play scene's screens: the dead-end panel, and the HUD's item counts.
    VoidCallback _refreshPlayScreens;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    // Shows each gift as taken (below the stored count) or available, and the icon or the time.
    void SetButtonUIState();
    // `_remainTime` = hour:minute:second.
    void SetRemainTimeUI(const std::string& hour, const std::string& minute,
                         const std::string& second);
    // Shows refresh - now as at least two-digit hours, minutes and seconds (none below zero).
    void ShowRemainTime(const DateTime& refresh, const DateTime& now);
    // Grants one gift: a random item, the items received, the count stored and the screens told.
    void AdFinishCallback();
    // The gift handler of one button; `index` is not used: every gift is the next one.
    void AddListener(Button* bt, int index);

    // Builds the panel under `canvas`; the gift frames show `takenFrame` and `openFrame`. It
    // hides itself when it starts.
    static GiftUIController* Create(Transform* canvas, std::shared_ptr<Sprite> takenFrame,
                                    std::shared_ptr<Sprite> openFrame);

private:
    void OnGiftButton();
};

}  // namespace tg
