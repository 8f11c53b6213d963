/*
 * Settles what follows a sign-in: the account's backup is loaded, the player is asked if need be,
 * and the caller hears back through two callbacks. JoinBackup drives it. The load's answer either
 * ends the flow, hands the backup's bytes to `take`, or goes to AskFirst, which leaves both
 * callbacks with the pop-up. `done` also ends the paths on which nothing is taken. The landmark
 * count serves both the decision to ask and the question's text. The pop-up, loading and
 * localization singletons are looked up at each use and may be null.
 */
#include "ui/panels/SignInFlow.h"

#include <algorithm>

#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/TextKeys.h"
#include "engine/core/Debug.h"
#include "engine/platform/SocialLoginService.h"
#include "model/GameData.h"
#include "model/GameText.h"
#include "model/RecordSerializer.h"

namespace tg {

namespace {

using DifficultyState = Enums::DifficultyState;

// Gives an empty string while there is no LocalizationManager, so callers build their texts
// without a check of their own.
std::string Localized(std::string_view key) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetLocalizedString(key) : std::string();
}

void ShowLoading() {
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->SetOnUI();
}

void HideLoading() {
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->CloseUI();
}

// The name of the record's best building: the highest tier found, the later country on a tie.
std::string BestBuilding(const PlayerStatistics& record) {
    int bestTier = 0;
    std::size_t bestCountry = 0;
    // The shorter list bounds the loop, so the index stays within both the found tiers and the
    // building keys.
    const std::size_t countries =
        std::min(record._countryFoundTier.size(), GameText::_buildingKey.size());
    // Tiers 2, 5, 5, 0 give index 2 at tier 5: `>=` lets the later 5 replace the earlier one, and
    // the test against 0 keeps a country with nothing found from matching while the best is still
    // 0.
    for (std::size_t i = 0; i < countries; ++i)
        if (record._countryFoundTier[i] > 0 && record._countryFoundTier[i] >= bestTier) {
            bestTier = record._countryFoundTier[i];
            bestCountry = i;
        }
    if (bestTier == 0) return Localized(TextKeys::Backup_Copy_Nothing);
    return Localized(GameText::GetBuildingKey(static_cast<Country>(bestCountry), bestTier));
}

std::string CopyLine(std::string_view key, const PlayerStatistics& record) {
    std::string line = Localized(key);
    // The count goes in before the building's name, so a "#" within that name would not be
    // replaced by the number.
    line = LocalizationManager::ReplaceAll(std::move(line), "#",
                                           std::to_string(SignInFlow::LandmarksBuilt(record)));
    return LocalizationManager::ReplaceAll(std::move(line), "@", BestBuilding(record));
}

// Only Yes runs `take`, and it does so before `done`, so whatever `done` goes on to comes after
// the record was handed over. The Yes handler holds its own copies of the bytes and callbacks,
// since the references passed in may be gone when the player answers.
void AskFirst(const PlayerStatistics& local, const PlayerStatistics& server, const Bytes& bytes,
              const SignInFlow::Take& take, const SignInFlow::Done& done) {
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) {
        Debug::LogWarning(
            "SignInFlow: no pop-up to ask about the backup; this machine's record "
            "stays and is joined at its next upload");
        if (done) done();
        return;
    }
    popup->SetOnPopupUI(
        Localized(TextKeys::Pop_Caution_Title), SignInFlow::QuestionText(local, server),
        Localized(TextKeys::Button_Yes), Localized(TextKeys::Button_No),
        [take, done, bytes] {
            if (take) take(bytes);
            if (done) done();
        },
        // No: this machine's record stays; its next upload joins it into the account anyway.
        done);
    // A dismissal ends the flow as No does: `done` runs and the backup is not taken.
    popup->SetOnDismiss(done);
}

}  // namespace

void SignInFlow::ShowNotice(std::string_view textKey) {
    if (PopupUIController* popup = PopupUIController::_instance)
        popup->SetOnPopupUI(Localized(TextKeys::Pop_Notice_Title), Localized(textKey),
                            Localized(TextKeys::Button_Ok), nullptr);
}

void SignInFlow::ShowFailure(std::string_view refusedKey) {
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) return;
    const SocialLoginService* service = SocialLoginService::Active();
    // Without a service the problem counts as Refused, so the NoServer test below is false and the
    // null `service` is not dereferenced.
    const auto problem = service ? service->LastProblem() : SocialLoginService::Problem::Refused;
    std::string text = Localized(refusedKey);
    // An empty address leaves the refusal text in place, as there would be nothing to put at the
    // "*".
    if (problem == SocialLoginService::Problem::NoServer && !service->Address().empty())
        text = LocalizationManager::ReplaceAll(Localized(TextKeys::Login_No_Server), "*",
                                               service->Address());
    else if (problem == SocialLoginService::Problem::TooManyTries)
        text = Localized(TextKeys::Login_Code_TooMany);
    popup->SetOnPopupUI(Localized(TextKeys::Pop_Notice_Title), text, Localized(TextKeys::Button_Ok),
                        nullptr);
}

int SignInFlow::LandmarksBuilt(const PlayerStatistics& record) {
    int built = 0;
    // A state numbered 3 adds 2 landmarks, while 1 and 0 add none; without the clamp, a 0 would
    // take one away from the other countries' sum.
    for (DifficultyState state : record._countryDifficulty)
        built += std::max(0, static_cast<int>(state) - 1);
    return built;
}

bool SignInFlow::HasProgress(const PlayerStatistics& record) {
    const bool cleared = LandmarksBuilt(record) > 0;
    // A single country out of None does not count as progress; a second one does, even with no
    // landmark built.
    const bool opened =
        std::count_if(record._countryDifficulty.begin(), record._countryDifficulty.end(),
                      [](DifficultyState s) { return s != DifficultyState::None; }) > 1;
    const bool found = std::any_of(record._countryFoundTier.begin(), record._countryFoundTier.end(),
                                   [](int t) { return t > 0; });
    return cleared || opened || found;
}

std::string SignInFlow::QuestionText(const PlayerStatistics& local,
                                     const PlayerStatistics& server) {
    return Localized(TextKeys::Pop_Caution_Data) + "\n\n" +
           CopyLine(TextKeys::Backup_Copy_Device, local) + "\n" +
           CopyLine(TextKeys::Backup_Copy_Server, server);
}

void SignInFlow::JoinBackup(Ask ask, Take take, Done done) {
    ShowLoading();
    // The callbacks are captured by value because the answer may come after this call has
    // returned. The indicator is closed before the answer is looked at, so each outcome below
    // starts without it.
    GameData::LoadBackup([ask, take, done](const GameData::BackupLoad& load) {
        HideLoading();
        switch (load.kind) {
            case GameData::BackupLoad::Kind::NoRecord:
                break;  // this machine's record goes up at its next upload
            // `take` is not called here, so the local record is left alone; `done` still runs,
            // without waiting for the notice to be closed.
            case GameData::BackupLoad::Kind::Failed: {
                // Said once, here; until a load reads the backup, nothing goes up over it.
                GameData::SetBackupLoadPending(true);
                ShowNotice(TextKeys::Backup_Unreachable);
                break;
            }
            case GameData::BackupLoad::Kind::Record: {
                auto server = RecordSerializer::ReadPlayerStatistics(load.record);
                // With no record in memory a default one stands in, so the progress test and the
                // question still have something to count.
                const PlayerStatistics local = GameData::_playerStat.value_or(PlayerStatistics{});
                const bool asks =
                    server &&
                    (ask == Ask::Always || (ask == Ask::WhenThisHasProgress && HasProgress(local)));
                if (asks) {
                    AskFirst(local, server.value(), load.record, take, done);
                    // AskFirst now owes the call to `done`; breaking out instead would end the
                    // flow before the player has answered.
                    return;
                }
                if (take) take(load.record);
                break;
            }
        }
        if (done) done();
    });
}

}  // namespace tg
