#pragma once
// TransferCodeView: the line of the settings screen that moves the signed-in account to another
// machine: a button that asks the game's server for a one-time transfer code, and a label that
// shows it with how to use it (or why none came). The code is shown, never logged.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tg {

class Button;
class Text;
class Transform;

class TransferCodeView : public Component {
public:
    // Asks for the code.
    Ref<Button> _showButton;
    // The code and its explanation, or the failure; empty until asked.
    Ref<Text> _codeText;

    // Builds the button and the label, `width` wide, centred on `pos` in `parent`.
    static TransferCodeView* Create(Transform* parent, const Vec2& pos, float width);

    // Asks the sign-in service for a code and shows the answer.
    void ShowTransferCode();

    void Start() override;
};

}  // namespace tg
