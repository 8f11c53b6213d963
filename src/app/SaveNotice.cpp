#include "app/SaveNotice.h"

#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/TextKeys.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tg {
namespace {

// The text key of the message waiting for a pop-up; empty when none.
std::string& PendingKey() {
    static std::string key;
    return key;
}

// Shows the waiting message once a pop-up and the text tables exist; true when shown.
bool ShowPending() {
    PopupUIController* popup = PopupUIController::_instance;
    LocalizationManager* loc = LocalizationManager::_instance;
    if (PendingKey().empty() || !popup || !loc) return false;
    popup->SetOnPopupUI(loc->GetLocalizedString(TextKeys::Pop_Save_Title),
                        loc->GetLocalizedString(PendingKey()),
                        loc->GetLocalizedString(TextKeys::Button_Ok), nullptr);
    Debug::Log("SaveNotice: told the player (" + PendingKey() + ")");
    PendingKey().clear();
    return true;
}

}  // namespace

void SaveNotice::Start() {
    PendingKey().clear();
    PlayerPrefs::SetWriteFailureHandler([](const std::string&) { Tell(TextKeys::Pop_Save_Text2); });
    if (!PlayerPrefs::OpenProblem().empty()) Tell(TextKeys::Pop_Save_Text1);
}

void SaveNotice::Tell(std::string_view textKey) {
    const bool waiting = !PendingKey().empty();
    // The message at start says more than a later one; it is not replaced.
    if (PendingKey() != TextKeys::Pop_Save_Text1) PendingKey() = textKey;
    if (waiting) return;
    // Checked after the frame's starts (a pop-up hides itself when it starts) until shown; the
    // hook then stays idle, and hooks end with the run.
    App::AddHook(FramePhase::Render, [] { ShowPending(); });
}

}  // namespace tg
