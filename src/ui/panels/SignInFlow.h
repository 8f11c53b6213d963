#pragma once
// SignInFlow: what follows a sign-in or a redeemed transfer code, on the first start's login
// screen and in the settings: why it failed, told as the player can act on it, or the account's
// backup joined. The account's backup is loaded behind the loading indicator and
// joined into this machine's record (progress only goes up), after the restore question where
// the player has a choice; the question shows both copies side by side. A backup that could not
// be read is said once, and nothing goes up over it until a later load reads it.
#include <functional>
#include <string>
#include <string_view>

#include "model/Bytes.h"
#include "model/PlayerStatistics.h"

namespace tg {

class SignInFlow {
public:
    // When the restore question is asked before a backup found is joined.
    enum class Ask {
        Never,                // joined at once (a sign-in on the first start)
        WhenThisHasProgress,  // asked when this machine has built anything (a redeem there)
        Always                // asked whenever a backup is found (the settings)
    };
    // Takes the found record in (the question answered Yes, or not asked).
    using Take = std::function<void(const Bytes& record)>;
    // The flow has ended, whatever came of it.
    using Done = std::function<void()>;

    // Loads the signed-in account's backup and settles it as above; `take` and `done` may be
    // empty. Opens and closes the loading indicator itself.
    static void JoinBackup(Ask ask, Take take, Done done);

    // Tells why the last sign-in or redeem failed: no server at the address, too many tries,
    // or the screen's own text for a refusal (`refusedKey`).
    static void ShowFailure(std::string_view refusedKey);
    // The one-button notice with the text of `textKey`.
    static void ShowNotice(std::string_view textKey);

    // The restore question's text: the question, then this machine's copy and the server's,
    // each with its landmarks built and its best building.
    static std::string QuestionText(const PlayerStatistics& local, const PlayerStatistics& server);
    // Landmarks a record has raised: one per difficulty cleared in each country.
    static int LandmarksBuilt(const PlayerStatistics& record);
    // Whether the record holds anything a fresh one does not.
    static bool HasProgress(const PlayerStatistics& record);
};

}  // namespace tg
