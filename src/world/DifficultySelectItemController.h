#pragma once
// DifficultySelectItemController: one difficulty card - locked, open or cleared, the landmark
// tier to reach, up to three lines on what clearing it brings, and the play button that starts
// the game (asking once per version of the game for a review on the way).
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IPointerClickHandler.h"
#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

class Button;
class SpriteChangeController;
class Text;

class DifficultySelectItemController : public Component, public IPointerClickHandler {
public:
    using DifficultyState = Enums::DifficultyState;
    using VoidCallback = std::function<void()>;

    // The stored review mark between the second qualifying press and the question.
    static constexpr const char* kReviewMark = "Review";
    // The game's version, and the address of its store page.
    static const char* GameVersion();
    static const char* StorePageUrl();

    GameObject* _lockedRibbon = nullptr;
    GameObject* _clearedRibbon = nullptr;
    SpriteChangeController* _difficultyRibbonSprite = nullptr;
    SpriteChangeController* _medalSprite = nullptr;
    Text* _maxTierText = nullptr;
    std::array<Text*, 3> _rewardText{};
    Button* _playButton = nullptr;
    Country _country = Country::Egypt;
    DifficultyState _difficulty = DifficultyState::Normal;
    // A tap on the card outside its play button (the strip brings it to the middle).
    VoidCallback _onTap;

    // Fills the card for one difficulty of a country.
    void SetUI(Country country, DifficultyState difficulty);
    // The play button.
    void PlayButtonEvent();

    void Start() override;
    void OnPointerClick(PointerEventData& eventData) override;

    // A card at `pos` in the strip `parent`.
    static DifficultySelectItemController* Create(Transform* parent, const std::string& name,
                                                  const Vec2& pos);

private:
    void StartGame();
};

}  // namespace tg
