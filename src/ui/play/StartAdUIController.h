#pragma once
// StartAdUIController: the start gift. When a fresh game starts in a country where the player
// has already built higher tiers, it offers to put one building of such a tier on the board at
// once; yes places it on a free tile and records the board as an undo state.
//
// The panel shows the building it offers in a small 3D picture of its own.
#include <array>

#include "app/PanelController.h"
#include "board/PlayBoardController.h"
#include "model/Constants.h"

namespace tg {

class BlockController;
class Button;
class HudBuildingPreview;
class Text;

class StartAdUIController : public PanelController {
public:
    // A country's block template: makes one block object under the anchor.
    using BlockTemplate = PlayBoardController::BlockTemplate;

    static inline StartAdUIController* _instance = nullptr;

    Text* _contentsText = nullptr;
    Button* _yesButton = nullptr;
    Button* _noButton = nullptr;
    // One building block template per country, by Country.
    std::array<BlockTemplate, Constants::_countryCount> _blockTemplates;
    Transform* _blockAnchor = nullptr;
    // The picture of the preview building (it frames the tier shown).
    HudBuildingPreview* _preview = nullptr;
    BlockController* _buildingInfoBlock = nullptr;
    int _selectedTier = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the offer of one building of `tier`.
    void SetOnUI(int tier);
    void CloseUI();
    void BackButtonEvent();
    // Yes: the building goes on a random free tile at once.
    void YesButtonEvent();
    void NoButtonEvent();

    // Builds the panel under `canvas`; it hides itself when it starts.
    static StartAdUIController* Create(Transform* canvas);

private:
    void CreateBuildingInfoBlock();
};

}  // namespace tg
