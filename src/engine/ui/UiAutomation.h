#pragma once
// UI commands of the script runner and the "ui" section of state dumps:
//   click PATH       press and release through the EventSystem on the button at PATH
//                    (GameObject::Find); an absent, hidden, covered or non-interactable
//                    button stops the script with an error naming it
//   screenshot FILE  saves the next finished frame as a PNG (needs a window; headless fails)
#include <string>

namespace tg {

class GameObject;

void RegisterUiAutomation();

// "Root/Child/Leaf": the object's path from its root, as GameObject::Find takes it.
std::string UiObjectPath(const GameObject* object);

}  // namespace tg
