#pragma once
// GameData: the save service. Holds the player record and the snapshot list for the whole run,
// stores them (encoded) in the preference store, and owns the single preference values of
// missions, gifts, login and settings. One object lives in the first scene and survives every
// scene change; everything else here is static and may be used without it.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "model/Bytes.h"
#include "model/Country.h"
#include "model/Enums.h"
#include "model/PlayerStatistics.h"
#include "model/PrevData.h"
#include "model/RecordSerializer.h"
#include "model/Result.h"

namespace tg {

class GameData : public Component {
public:
    using Country = tg::Country;
    using Record = RecordSerializer::Record;
    // Callbacks of the server exchange.
    using VoidCallback = std::function<void()>;
    using ByteCallback = std::function<void(const Bytes& bytes)>;

    // What a load of the backup gave.
    struct BackupLoad {
        enum class Kind {
            Record,    // the account's record, which reads
            NoRecord,  // the server holds none for the account
            Failed     // no answer, a failure status, or an answer that is not a record
        };
        Kind kind = Kind::Failed;
        Bytes record;     // Record: its bytes
        std::string why;  // Failed: what went wrong
    };
    using BackupLoadCallback = std::function<void(const BackupLoad& load)>;

    // Where text that would not decode is kept, so a damaged save can still be recovered: each
    // distinct damaged text under the key + "_" + a number counting up ("GameData_Damaged_1",
    // ...), the newest kMaxDamagedCopies kept.
    static inline const std::string kGameDataDamagedKey = "GameData_Damaged";
    static inline const std::string kPrevDataDamagedKey = "PrevData_Damaged";
    static constexpr std::size_t kMaxDamagedCopies = 10;

    // The live service object (the first one created).
    static inline GameData* _instance = nullptr;
    // The player record and the snapshot list; empty until first loaded.
    static inline std::optional<PlayerStatistics> _playerStat;
    static inline std::optional<PrevData> _prevData;
    // The world scene has played its first-launch sequence in this run; never stored.
    static inline bool _isFirstLanchingAction = false;
    // Told when progress from the backup was joined into the record (the world map shows it);
    // set by the screen that shows the record, empty otherwise.
    static inline std::function<void()> _onRecordJoined;

    // The first instance stays for the run; a later one removes its own object.
    void Awake() override;
    void OnDestroy() override;

    // Loads "GameData" into _playerStat: a new record when nothing is stored, and also (with
    // an error line, the text kept aside as above) when the stored value is damaged: text that
    // does not decode, or a value the store cannot read as text.
    // A record that reads but cannot be played (see RecordRepair) is repaired, with an error
    // line. Nothing is written here.
    static void LoadData();
    // Stores _playerStat under "GameData"; with isCloud, also hands it to the backup (signed in,
    // and unless a load of the backup is pending, see below). A record that differs from the one
    // stored before takes the time as its change time. A record the format refuses is repaired
    // first, with an error line, so saving never stops.
    static void SaveData(bool isCloud);
    // The longest wait for the backup server's answer, in seconds of frame time.
    static constexpr float kServerTimeOut = 5.0f;
    // What "order" tells the backup server.
    static constexpr int kSaveOrder = 0;
    static constexpr int kLoadOrder = 1;

    // Posts the save request (the record as Base64 text under `userName`) to `hostname` and
    // waits for it as AsyncProtocol does; the callbacks may be empty.
    static void PostGameData(const std::string& hostname, const std::string& appKey,
                             const std::string& userName, const std::string& gameData,
                             VoidCallback successCallback, VoidCallback failedCallback);
    // Posts the load request for the signed-in account to `hostname`; success hands over the
    // record's bytes, failure means no record came (none stored, an error, a time-out). With
    // nobody signed in nothing is sent and failure is answered at once.
    static void LoadGameDataFromServer(const std::string& hostname, const std::string& appKey,
                                       ByteCallback successCallback, VoidCallback failedCallback);
    // The same load from the backup address, telling "no record" apart from a failure. A load
    // that gives a record or none clears the pending mark below.
    static void LoadBackup(BackupLoadCallback done);

    // Brings a machine up to date with its backup (signed in only): loads it and joins it into
    // the local record. Run at each start after the quiet sign-in and when the game comes back
    // from the background; `done` (may be empty) is told whether the record changed.
    static void SyncWithBackup(std::function<void(bool changed)> done = {});
    // Joins `other` into the local record (see RecordMerge; the backup's copy wins a tie) and
    // stores it without an upload; with a game in progress the local selection stays. Returns
    // whether the local record changed.
    static bool JoinRecord(const PlayerStatistics& other);
    // Set after a sign-in whose load of the backup failed: until a load succeeds no upload is
    // sent, so a record that could not be joined never goes up over the backup. Kept in the
    // preference "BackupLoadPending", so the next start tries again.
    static bool IsBackupLoadPending();
    static void SetBackupLoadPending(bool pending);
    // The request address: `hostname` + "?dnl=" + the seconds of `now` (0 to 59).
    static std::string BackupRequestUrl(const std::string& hostname, const DateTime& now);
    // The request body, members in the order the server reads them: "appkey", "username",
    // "order" and, for a save, "data".
    static std::string BackupRequestBody(const std::string& appKey, const std::string& userName,
                                         int order, const std::string* gameData);
    // The timed save and load exchanges, owned by the live service object.
    Sequence AsyncProtocol(std::string connectUrl, std::string body, VoidCallback successCallback,
                           VoidCallback failedCallback);
    Sequence LoadAsyncProtocol(std::string connectUrl, std::string body, BackupLoadCallback done);
    // The live service object, made (kept for the run) when the scene holds none yet.
    static GameData* Host();

    // Takes in a record received from the backup server, repaired as in LoadData: it is joined
    // into the local one (so a better local record is never lowered), stored, and uploaded.
    // Bytes that do not decode are logged and change nothing; returns whether they were taken.
    static bool OverwriteData(std::span<const std::uint8_t> loadedData);
    // The binary record format in both directions (see RecordSerializer).
    static Result<Bytes> ObjectToByteArray(const PlayerStatistics& record);
    static Result<Bytes> ObjectToByteArray(const PrevData& record);
    static Result<Record> ByteArrayToObject(std::span<const std::uint8_t> arrBytes);

    // Loads "PrevData" into _prevData; damaged text is handled as in LoadData, with an empty
    // snapshot list, and a list that reads is repaired as there.
    static void LoadPrevData();
    // Stores _prevData under "PrevData", repaired first as in SaveData when the format
    // refuses it.
    static void SavePrevData();
    // Empties both lists of _prevData and stores it.
    static void ClearPrevData();

    static Enums::LogInType GetLogInType();
    static void SetLogInType(Enums::LogInType logInType);

    static Enums::MissionType GetMissionType(int missionIndex);
    static void SetMissionType(int missionIndex, Enums::MissionType missionType);
    static int GetMissionParams(int missionIndex, int paramIndex);
    static void SetMissionParam(int missionIndex, int paramIndex, int val);
    static int GetMissionProgress(int missionIndex);
    static void SetMissionProgress(int missionIndex, int progress);
    static int GetMaxMissionProgress(int missionIndex);
    static void SetMaxMissionProgress(int missionIndex, int maxProgress);
    static Enums::ItemType GetMissionRewardItemType(int missionIndex);
    static void SetMissionRewardItemType(int missionIndex, Enums::ItemType itemType);
    static int GetMissionRewardCount(int missionIndex);
    static void SetMissionRewardCount(int missionIndex, int count);
    static DateTime GetMissionRefreshTime(int missionIndex);
    static void SetMissionRefreshTime(int missionIndex, const DateTime& time);

    // Graphics level 0, 1 or 2.
    static int GetEcoLevel();
    static void SetEcoLevel(int level);

    static int GetAdGiftCount();
    static void SetAdGiftCount(int count);
    static DateTime GetAdGiftRefreshTime();
    static void SetAdGiftRefreshTime(const DateTime& time);

    static bool GetIsFirstMission();
    static void SetIsFirstMissionClear();

    // Under "SelectedDifficulty_" + the country's name.
    static Enums::DifficultyState GetSelectedDifficulty(Country country);
    static void SetSelectedDifficulty(Country country, Enums::DifficultyState difficulty);

    static std::string GetReviewVersionString();
    static void SetReviewVersionString(const std::string& version);

    static bool GetIsClearAction();
    static void SetIsClearAction(bool isClearAction);
    static bool GetIsTutorialClear();
    static void SetIsTutorialClear(bool isTutorialClear);
};

}  // namespace tg
