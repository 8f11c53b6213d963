#pragma once
// MissionItemUIController: one entry of the mission list, showing one slot in one of three
// states - empty with the countdown to its next mission and a button that fills it at once, in
// progress with its title, text, progress bar and a button that throws it away, or complete
// with the reward and the button that takes it. While the list is open the countdown is
// rewritten ten times a second.
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/Enums.h"

namespace tg {

class Button;
class Image;
class SpriteChangeController;
class Text;
class TextLocalizationController;
class Transform;

class MissionItemUIController : public Component {
public:
    using MissionType = Enums::MissionType;
    using ItemType = Enums::ItemType;

    // How often the countdown is rewritten.
    static constexpr float kUiRefreshSeconds = 0.1f;

    // --- Scene layout ---------------------------------------------------------------------

    // The slot this entry shows, 0 to 2.
    int _itemIndex = 0;
    // Sprite 0 complete, sprite 1 not complete.
    SpriteChangeController* _clearCheckImage = nullptr;
    // Title, text and progress, shown while the mission runs.
    GameObject* _missionObj = nullptr;
    TextLocalizationController* _missionNameText = nullptr;
    Text* _missionContentsText = nullptr;
    Image* _progressGaugeImage = nullptr;
    Text* _progressText = nullptr;
    // The reward: its icon (sprite index = ItemType, with the item's glyph "Icon" on it) and
    // "x " + its count.
    GameObject* _rewardObj = nullptr;
    SpriteChangeController* _rewardIconImage = nullptr;
    Text* _rewardCountText = nullptr;
    Button* _collectRewardButton = nullptr;
    // The empty state: the refill button and the countdown.
    GameObject* _refillObj = nullptr;
    Button* _refillButton = nullptr;
    GameObject* _remainTimeObj = nullptr;
    Text* _remainTimeText = nullptr;
    Button* _removeMissionButton = nullptr;

    // --- State ----------------------------------------------------------------------------

    // The slot's refresh time as last drawn.
    DateTime _refreshDate;
    // Time left until the countdown is rewritten.
    float _uiRefreshTime = kUiRefreshSeconds;

    void Start() override;
    void Update() override;

    // Draws the entry for one slot's values.
    void SetMissionItemInfo(MissionType missionType, int missionParam0, int missionParam1,
                            int progress, int maxProgress, ItemType rewardItemType, int rewardCount,
                            const DateTime& refreshTime);
    // Draws the entry from the slot as stored.
    void Redraw();
    // Fills this entry's slot with a new mission at once.
    void AdFinishCallback();

    // The buttons' presses.
    void CollectRewardButtonEvent();
    void RefillButtonEvent();
    void RemoveMissionButtonEvent();

    // The time left until `refreshTime`: hours, minutes and seconds of two digits each, joined
    // by ":"; a time just passed shows its negative parts.
    static std::string RemainTimeText(const DateTime& refreshTime, const DateTime& now);
    // A mission's text in the current language with its values put in.
    static std::string MissionContents(MissionType missionType, int missionParam0,
                                       int missionParam1, int maxProgress);

    // Builds an entry for slot `itemIndex` under `parent`, centred at `pos`.
    static MissionItemUIController* Create(Transform* parent, int itemIndex, const Vec2& pos);

private:
    void SetReward(ItemType rewardItemType, int rewardCount);
    void WriteRemainTime();
};

}  // namespace tg
