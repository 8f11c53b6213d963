#pragma once
// TransferCodeEntry: "I have a transfer code", on the login screen and in the settings: a
// button that opens a field for the code another machine's settings show, and its redeem
// button. A redeemed code signs this machine in to that machine's account; the screen that
// holds the entry is told, and goes on from there.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tg {

class Button;
class GameObject;
class InputField;
class Transform;

class TransferCodeEntry : public Component {
public:
    // The code was redeemed: this machine is signed in to the code's account.
    using Redeemed = std::function<void()>;

    // "I have a transfer code".
    Ref<Button> _openButton;
    // The field and its redeem button, hidden until the button above is pressed.
    Ref<GameObject> _group;
    Ref<InputField> _field;
    Ref<Button> _redeemButton;
    // Given by the screen.
    Redeemed _onRedeemed;

    // Builds the entry in `parent`: the button of `buttonSize` at `buttonPos` and the field's
    // group at `groupPos`; a group placed on the button takes the button's place when open.
    static TransferCodeEntry* Create(Transform* parent, const Vec2& buttonPos,
                                     const Vec2& buttonSize, const Vec2& groupPos);

    // Shows the field and gives it the keyboard.
    void Open();
    // Hides the field again (the button comes back) and takes the keyboard away.
    void Close();
    // Redeems the typed code behind the loading indicator; a failure is told, and the field
    // stays for another try.
    void Redeem();

    void Start() override;

private:
    bool _groupCoversButton = false;
};

}  // namespace tg
