#pragma once
// TransferCodeView: the settings' button that moves the signed-in account to another machine: it
// asks the game's server for a one-time transfer code and shows it, with how to use it (or why
// none came), in the scene's pop-up. The code is shown, never logged.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tg {

class Button;
class Transform;

class TransferCodeView : public Component {
public:
    // Asks for the code.
    Ref<Button> _showButton;
    // The code and its explanation, or the failure, as last shown; empty until asked.
    std::string _shownText;

    // Builds the button, of `size`, centred on `pos` in `parent`.
    static TransferCodeView* Create(Transform* parent, const Vec2& pos, const Vec2& size);

    // Asks the sign-in service for a code and shows the answer.
    void ShowTransferCode();

    void Start() override;
};

}  // namespace tg
