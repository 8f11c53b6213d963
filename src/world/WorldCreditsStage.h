#pragma once
// WorldCreditsStage: the world scene's part in the credits. The country selection and its name
// make way while the camera shows the islands from the credits pose, and the testing shortcut
// clears every country.
#include "engine/core/Component.h"
#include "ui/panels/CreditsStage.h"

namespace tg {

class WorldCreditsStage : public Component, public CreditsStage {
public:
    void SetOnCredits() override;
    void SetOffCredits() override;
    // Every country becomes AllClear; the record is saved after each.
    void RunTestingShortcut() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tg
