#pragma once
// PlaySceneUIController: the play scene's heads-up display. Three groups of controls frame the
// board - the top one (mission list, pause, time of day), the centre one (the progress readout:
// a small 3D picture of the best building found in the country, its tier and "/ " the goal
// tier) and the bottom one (the four item buttons with the player's stock). While the hammer or
// the magic stick waits for the player to tap a block, the groups slide away and a banner
// explains the item, with a button that cancels it.
//
// The HUD also holds the scene's bottom back-key handler, which opens the pause panel, and two
// testing keys: Z puts the landmark on the board, X opens the share screen.
//
// Sections of the .cpp: creation and start, item buttons, banner and cancel, main UI slide,
// progress readout, mission badge, time of day, keys, layout.
#include <array>
#include <functional>
#include <string>

#include "board/PlayBoardController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/Constants.h"
#include "model/Enums.h"

namespace tg {

class BlockController;
class Button;
class HudBuildingPreview;
class RawImage;
class RectTransform;
class Slider;
class SpriteChangeController;
class Text;
class TextLocalizationController;

class PlaySceneUIController : public Component {
public:
    using ItemType = Enums::ItemType;
    // A country's block template: makes one block object under the anchor.
    using BlockTemplate = PlayBoardController::BlockTemplate;

    static constexpr int kItemCount = 4;
    // Seconds the three groups take to slide in or out.
    static constexpr float kSlideSeconds = 0.5f;
    // Where the groups go when the main UI is switched off (in is (0, 0) for all three).
    static inline const Vec2 kTopOutPosition{0, 500};
    static inline const Vec2 kCenterOutPosition{0, 800};
    static inline const Vec2 kBottomOutPosition{0, -500};
    // Where the item banner waits while hidden: outside the canvas.
    static inline const Vec3 kSkillInfoParkedPosition{0, 6000, 0};
    // Speed of the day-night cycle when it runs by itself.
    static constexpr float kDayNightSpeed = 0.1f;

    // The live HUD of the play scene.
    static inline PlaySceneUIController* _instance = nullptr;

    // --- Scene layout ---------------------------------------------------------------------

    // The three groups that slide out of view when the main UI is switched off.
    RectTransform* _topUIAnchor = nullptr;
    RectTransform* _centerUIAnchor = nullptr;
    RectTransform* _bottomUIAnchor = nullptr;
    // By ItemType: Undo 0, Cleaner 1, ClearLowTier 2, TierUp 3.
    std::array<Button*, kItemCount> _itemButtons{};
    std::array<Text*, kItemCount> _itemCountText{};
    // Opens the pause panel.
    Button* _settingButton = nullptr;
    // Opens the building collection viewer.
    Button* _buildingInfoButton = nullptr;
    // One block template per Country; the preview building is made from the selected one.
    std::array<BlockTemplate, Constants::_countryCount> _blockTemplates;
    // The preview building's place, seen by the preview camera whose picture the raw image in
    // the building-info button shows.
    Transform* _blockAnchor = nullptr;
    HudBuildingPreview* _buildingPreview = nullptr;
    // The tier shown by the preview, and "/ " + the landmark tier.
    Text* _nextTierText = nullptr;
    Text* _maxTierText = nullptr;
    // Opens the mission list; its child "Notice" is the badge.
    Button* _missionButton = nullptr;
    // The badge image: sprite 0 the count badge, sprite 1 a mission is complete.
    SpriteChangeController* _notiImage = nullptr;
    Text* _notiCountText = nullptr;
    // The explanation banner of an item waiting for its target, and its label and cancel.
    GameObject* _skillInfoUIAnchor = nullptr;
    TextLocalizationController* _skillInfoText = nullptr;
    Button* _skillCancelButton = nullptr;
    // Manual time of day, 0 to 1, and its switch (child image "OnImage" on while manual).
    Slider* _timeSlider = nullptr;
    Button* _timeCheckButton = nullptr;

    // --- Made at creation -----------------------------------------------------------------

    // The preview building, made from the selected country's template.
    BlockController* _buildingInfoBlock = nullptr;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void Update() override;
    void OnDestroy() override;

    // Writes the stock of an item on its button.
    void SetItemCount(ItemType itemType, int count);
    // Writes the stock of all four items from the record.
    void SetItemCounts();
    // Enables or disables an item button (the driver and the board call it with their tests).
    void SetItemButtonInteractable(ItemType itemType, bool interactable);

    // Shows the banner of an item that waits for its target (the hammer and the magic stick;
    // any other item only sounds), and slides the groups out.
    void SetOnSkillInfoUI(ItemType itemType);
    // Hides the banner, drops the item's back-key handler and slides the groups back in (the
    // driver calls it when the target tap has been applied).
    void SetOffSkillInfoUI();
    // Leaves item-target mode: both driver modes off, the highlight off, the banner hidden.
    void SkillCancelButtonEvent();
    // The back key while an item waits for its target: the same as the cancel.
    void SkillButtonAndroidBackButtonEvent();

    // Slides the three groups in (true) or out (false) over half a second; returns at once.
    void SetOnOffMainUI(bool isOn);
    // Shows the building of `tier` (kept within 1 and the landmark tier) and its number.
    void SetBuildingInfoButtonState(int tier);
    // Recomputes the mission badge from the three mission slots.
    void SetMissionNotiUIState();
    // The scene's bottom back-key handler: opens the pause panel.
    void BackButtonEvent();

    // The buttons' presses.
    void UndoItemButtonEvent();
    void CleanerItemButtonEvent();
    void ClearLowTierItemButtonEvent();
    void TierUpItemButtonEvent();
    void SettingButtonEvent();
    void BuildingInfoButtonEvent();
    void MissionButtonEvent();
    void SkillCancelButtonClick();
    void TimeCheckButtonEvent();
    void TimeSliderEvent(float value);

    // Whether manual time of day is on (the "OnImage" child is enabled).
    bool IsManualTime() const;
    // The landmark tier of the selected country and difficulty; 0 with no valid selection.
    static int LandmarkTier();
    // The found tier of the selected country; 0 without a record.
    static int FoundTier();

    // Builds the HUD's layout under `canvas`: the three groups, the banner and the preview rig.
    // Block templates default to the board's block of each country.
    static PlaySceneUIController* Create(Transform* canvas);

private:
    void CreateBuildingInfoBlock();
};

}  // namespace tg
