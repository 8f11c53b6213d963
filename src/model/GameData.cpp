#include "model/GameData.h"

#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/BackupSettings.h"
#include "model/Base64.h"
#include "model/Constants.h"
#include "model/RecordMerge.h"
#include "model/RecordRepair.h"
#include "model/Utility.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

const std::string kGameDataKey = "GameData";
const std::string kPrevDataKey = "PrevData";
const std::string kBackupLoadPendingKey = "BackupLoadPending";

// The record as last read from or written to the store: a save that differs from it is a
// change by play, and takes the time as its change time.
std::optional<PlayerStatistics> g_lastStored;

// Base64 of the largest record the reader accepts; longer text is damage and is not decoded.
constexpr std::size_t kMaxRecordBytes = RecordSerializer::kMaxRecordBytes;

// Builds the key of one mission slot: Slot("MissionType", 2) is "MissionType2". These keys are
// what is stored, so another format would lose sight of the saved values.
std::string Slot(const char* base, int index) {
    return base + std::to_string(index);
}

PlayerStatistics NewPlayerStatistics() {
    PlayerStatistics p;
    // The entries follow the values of Country, so Egypt starts open at Normal while USA and China
    // start locked. Both lists need Constants::_countryCount entries, which is 3.
    p._countryDifficulty = {DifficultyState::Normal, DifficultyState::None, DifficultyState::None};
    p._countryFoundTier = {0, 0, 0};
    p._selectedCountry = Country::Egypt;
    p._selectedDifficulty = DifficultyState::Normal;
    p._undoItemCount = 3;
    p._cleanerItemCount = 3;
    p._clearLowTierItemCount = 3;
    p._magicStickItemCount = 3;
    p._isShowSortAd = false;
    return p;
}

// Repairs a record just read; what was damaged is said in one error line.
template <class T>
void RepairLoaded(T& record, const std::string& where) {
    // Repair changes the record in place and returns what it changed; an empty list means nothing
    // was wrong and nothing is logged.
    const RecordRepair::Repairs repairs = RecordRepair::Repair(record);
    if (!repairs.empty())
        Debug::LogError("GameData: " + where +
                        " was damaged and is repaired: " + RecordRepair::Joined(repairs));
}

template <class T>
Result<std::string> Encode(const T& record) {
    auto bytes = RecordSerializer::Write(record);
    if (!bytes) return Result<std::string>::Fail(bytes.error());
    return Result<std::string>::Ok(Base64::Encode(bytes.value()));
}

Result<PlayerStatistics> DecodePlayerStatistics(const std::string& text) {
    // The limit is tested against the size computed from the text's length, so an oversized text
    // is refused before memory is set aside for it.
    auto bytes = Base64::Decode(text, kMaxRecordBytes);
    if (!bytes) return Result<PlayerStatistics>::Fail(bytes.error());
    return RecordSerializer::ReadPlayerStatistics(bytes.value());
}

Result<PrevData> DecodePrevData(const std::string& text) {
    auto bytes = Base64::Decode(text, kMaxRecordBytes);
    if (!bytes) return Result<PrevData>::Fail(bytes.error());
    return RecordSerializer::ReadPrevData(bytes.value());
}

// The record's stored text. A record the format refuses is repaired in memory first, and
// said so, so that saving never silently stops; empty only if even that fails.
template <class T>
std::optional<std::string> EncodeForStore(T& record, const char* what) {
    auto text = Encode(record);
    if (text) return text.value();
    // This works on the caller's own record, not on a copy, so the running game goes on with the
    // repaired values too. A record that encodes at the first attempt is not touched.
    const RecordRepair::Repairs repairs = RecordRepair::Repair(record);
    auto repaired = Encode(record);
    if (!repaired) {
        Debug::LogError("GameData: " + std::string(what) + " could not be written (" +
                        repaired.error() + "); the stored one is kept");
        return std::nullopt;
    }
    Debug::LogError("GameData: " + std::string(what) + " could not be written (" + text.error() +
                    "), so it is repaired and saved: " + RecordRepair::Joined(repairs));
    return repaired.value();
}

// What a record's key holds: its text, or the bytes of a value that cannot be its text and why.
struct StoredText {
    // With both members empty the key holds nothing to load, which callers treat as a first start.
    // A non-empty damage means that text is only good for setting aside, not for decoding.
    std::string text;
    std::string damage;  // empty when `text` is the key's text
};

StoredText ReadStoredText(const std::string& key) {
    // Values the store itself could not read are asked for first, so that their bytes can be kept
    // instead of the key passing for a missing one.
    if (auto bad = PlayerPrefs::UnreadableValue(key)) return {bad->bytes, bad->why};
    const auto value = PlayerPrefs::Find(key);
    if (!value) return {};
    if (const auto* text = std::get_if<std::string>(&*value)) return {*text, {}};
    if (const int* i = std::get_if<int>(&*value))
        return {std::to_string(*i), "an integer is stored where a text belongs"};
    // The float is what is left after text and integer; a further type in the variant would make
    // std::get throw here.
    return {std::to_string(std::get<float>(*value)), "a float is stored where a text belongs"};
}

// A kept copy's number: `backupKey` itself (the single copy older versions kept) is 0,
// `backupKey` + "_" + n is n; none for other keys.
std::optional<long long> CopyNumber(const std::string& key, const std::string& backupKey) {
    if (key == backupKey) return 0;
    const std::string prefix = backupKey + "_";
    // The prefix alone, with no digits after it, is not a copy's key.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    long long n = 0;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        // The bound is tested before multiplying, so n stays at or below 10,000,000,009 and cannot
        // overflow. For the suffix "12" n goes 0, 1, 12; a suffix such as "1a" makes the key a
        // stranger to this list.
        if (key[i] < '0' || key[i] > '9' || n > 1'000'000'000) return std::nullopt;
        n = n * 10 + (key[i] - '0');
    }
    return n;
}

// Keeps text that would not decode under a key of its own beside the earlier copies, so
// damage after damage loses nothing; a text already kept is not kept twice. Past the bound the
// oldest copies go, each said in a line. The original key is left as it is until the next
// save, so nothing is lost by merely starting the game.
void SetAsideDamaged(const std::string& key, const std::string& backupKey, const std::string& text,
                     const std::string& why, const char* goingOn) {
    // The order of the map does the work: begin() is the copy to drop first and rbegin() has the
    // highest number in use.
    std::map<long long, std::string> copies;  // by number, oldest first
    for (const auto& [stored, value] : PlayerPrefs::All()) {
        const auto number = CopyNumber(stored, backupKey);
        if (!number) continue;
        const auto* kept = std::get_if<std::string>(&value);
        // Starting again before the next save meets the same damage and ends here, so repeated
        // starts do not fill the list. A copy that is not text cannot match, but its number still
        // counts as used.
        if (kept && *kept == text) {
            Debug::LogError("GameData: the stored \"" + key + "\" could not be read (" + why +
                            "); it is already kept under \"" + stored + "\"; " + goingOn);
            return;
        }
        copies[*number] = stored;
    }
    // The number comes from the highest copy, not from how many there are. With copies 2 and 3
    // left the next is 4; counting would give 3 and overwrite one.
    const long long next = copies.empty() ? 1 : copies.rbegin()->first + 1;
    const std::string copyKey = backupKey + "_" + std::to_string(next);
    PlayerPrefs::SetString(copyKey, text);
    copies[next] = copyKey;
    Debug::LogError("GameData: the stored \"" + key + "\" could not be read (" + why +
                    "); kept it under \"" + copyKey + "\" and " + goingOn);
    // A loop, since the store may hold more copies than the bound allows. The copy just made has
    // the highest number, so it is the last that could go.
    while (copies.size() > GameData::kMaxDamagedCopies) {
        // The name is copied out because erase destroys the map entry, and it is still needed for
        // the deletion and the message.
        const std::string oldest = copies.begin()->second;
        copies.erase(copies.begin());
        PlayerPrefs::DeleteKey(oldest);
        Debug::LogError("GameData: dropped the oldest damaged copy \"" + oldest + "\"; at most " +
                        std::to_string(GameData::kMaxDamagedCopies) + " are kept");
    }
}

// A stored enumeration outside its values reads as the key's default, with a warning.
template <class E>
E ReadEnum(const std::string& key, E fallback, std::int32_t last) {
    // The range test relies on the values running from 0 to last without gaps. A "LogInType" of 7
    // with last 2 is logged and read as None; the stored number itself is not corrected.
    const int v = PlayerPrefs::GetInt(key, static_cast<int>(fallback));
    if (v < 0 || v > last) {
        Debug::LogWarning("GameData: \"" + key + "\" holds " + std::to_string(v) +
                          ", which is not a valid value; read as " +
                          std::to_string(static_cast<int>(fallback)));
        return fallback;
    }
    return static_cast<E>(v);
}

bool ReadFlag(const std::string& key) {
    // A missing key reads as false, and any number but 0 as true.
    return PlayerPrefs::GetInt(key, 0) != 0;
}
void WriteFlag(const std::string& key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// The per-country key; empty for a value that is not a Country.
std::string SelectedDifficultyKey(Country country) {
    // Country::None has a name, so it gets a key like the playable countries; the empty result is
    // for numbers outside the enumeration.
    const std::string_view name = CountryName(country);
    if (name.empty()) return {};
    return "SelectedDifficulty_" + std::string(name);
}

}  // namespace

void GameData::Awake() {
    // The first component to wake stays the shared one. A later one, such as from a scene loaded
    // again, destroys its own object and leaves _instance alone.
    if (_instance && _instance != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject());
}

void GameData::OnDestroy() {
    // The test matters when a duplicate is destroyed: without it the duplicate would clear the
    // pointer to the one that stays.
    if (_instance == this) _instance = nullptr;
}

void GameData::LoadData() {
    const StoredText stored = ReadStoredText(kGameDataKey);
    if (stored.text.empty() && stored.damage.empty()) {
        _playerStat = NewPlayerStatistics();
        g_lastStored = _playerStat;
        Debug::Log("No Data");
        return;
    }
    Debug::Log("Data Exist");
    auto decoded = stored.damage.empty() ? DecodePlayerStatistics(stored.text)
                                         : Result<PlayerStatistics>::Fail(stored.damage);
    if (!decoded) {
        SetAsideDamaged(kGameDataKey, kGameDataDamagedKey, stored.text, decoded.error(),
                        "started with a new record");
        _playerStat = NewPlayerStatistics();
        g_lastStored = _playerStat;
        return;
    }
    RepairLoaded(decoded.value(), "the stored \"" + kGameDataKey + "\"");
    _playerStat = std::move(decoded.value());
    g_lastStored = _playerStat;
}

namespace {

// Stores the record as it is; its stored text, or empty when it could not be written.
std::optional<std::string> StoreRecord(PlayerStatistics& record) {
    auto text = EncodeForStore(record, "the player record");
    if (!text) return std::nullopt;
    PlayerPrefs::SetString(kGameDataKey, *text);
    g_lastStored = record;
    return text;
}

// The account the backup keeps the record under, or empty (with why, in a log line) when the
// record stays on this machine.
std::string UploadAccount() {
    if (GameData::GetLogInType() != Enums::LogInType::SocialLogIn) return {};
    const SocialLoginService* login = SocialLoginService::Active();
    const std::string account = login ? login->AccountId() : std::string();
    if (account.empty()) {
        Debug::Log(
            "GameData.SaveData: nobody is signed in; the record was saved on this "
            "device only");
        return {};
    }
    if (GameData::IsBackupLoadPending()) {
        Debug::Log(
            "GameData.SaveData: the backup could not be read since the sign-in; nothing "
            "goes up until it is joined");
        return {};
    }
    return account;
}

void Upload(const std::string& text) {
    const std::string account = UploadAccount();
    if (account.empty()) return;
    GameData::PostGameData(Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey,
                           account, text, nullptr, nullptr);
}

}  // namespace

void GameData::SaveData(bool isCloud) {
    if (!_playerStat) {
        Debug::LogWarning("GameData.SaveData: no player record is loaded; nothing was saved");
        return;
    }
    if (g_lastStored) {
        PlayerStatistics unstamped = *_playerStat;
        unstamped._lastChangedTime = g_lastStored->_lastChangedTime;
        if (unstamped != *g_lastStored) _playerStat->_lastChangedTime = Clock::UniversalSeconds();
    }
    const auto text = StoreRecord(*_playerStat);
    if (text && isCloud) Upload(*text);
}

bool GameData::JoinRecord(const PlayerStatistics& other) {
    if (!_playerStat) _playerStat = NewPlayerStatistics();
    // Of two copies changed in the same second (or never: a new machine's, or one saved by an
    // older version), the backup's stocks and selection come in.
    PlayerStatistics joined = MergeRecords(*_playerStat, other);
    // A game in progress here (played now, or stored to continue) belongs to this machine's
    // selection: it stays, or the board would count for another country or difficulty.
    if (_prevData && !_prevData->_prevRideIndexList.empty()) {
        joined._selectedCountry = _playerStat->_selectedCountry;
        joined._selectedDifficulty = _playerStat->_selectedDifficulty;
        joined._isShowSortAd = _playerStat->_isShowSortAd;
    }
    RepairLoaded(joined, "the joined record");
    if (joined == *_playerStat) return false;
    _playerStat = std::move(joined);
    // Joining is no change by play: the record keeps the newer copy's change time.
    StoreRecord(*_playerStat);
    Debug::Log("GameData: the backup held progress this machine had not; joined");
    if (_onRecordJoined) _onRecordJoined();
    return true;
}

bool GameData::IsBackupLoadPending() {
    return ReadFlag(kBackupLoadPendingKey);
}

void GameData::SetBackupLoadPending(bool pending) {
    if (pending == IsBackupLoadPending()) return;
    WriteFlag(kBackupLoadPendingKey, pending);
}

GameData* GameData::Host() {
    // The static request methods can be called before any GameData exists, so one is made on
    // demand. This relies on Awake setting _instance during AddComponent, because _instance is
    // what is returned.
    if (!_instance) {
        auto* go = GameObject::Create("GameData");
        go->AddComponent<GameData>();
    }
    return _instance;
}

std::string GameData::BackupRequestUrl(const std::string& hostname, const DateTime& now) {
    // At 12:30:07 the address ends in "?dnl=7", without a leading zero. The suffix is simply
    // appended, so hostname must not carry a query already.
    return hostname + "?dnl=" + std::to_string(now.Second());
}

std::string GameData::BackupRequestBody(const std::string& appKey, const std::string& userName,
                                        int order, const std::string* gameData) {
    // An ordered_json writes its members in the order they are added, where the plain json type
    // would sort them by name.
    nlohmann::ordered_json body;
    body["appkey"] = appKey;
    body["username"] = userName;
    body["order"] = order;
    // A null gameData leaves the member out altogether, which is how a load request differs in
    // shape from a save request.
    if (gameData) body["data"] = *gameData;
    // dump throws on text that is not valid UTF-8. Base64 data is plain ASCII, so this concerns
    // the key and the user name.
    return body.dump();
}

void GameData::PostGameData(const std::string& hostname, const std::string& appKey,
                            const std::string& userName, const std::string& gameData,
                            VoidCallback successCallback, VoidCallback failedCallback) {
    // The address and body are finished strings before the sequence starts, so &gameData is used
    // only during this call and the caller's string may go away afterwards.
    Host()->StartSequence(
        "AsyncProtocol",
        Host()->AsyncProtocol(BackupRequestUrl(hostname, Clock::Now()),
                              BackupRequestBody(appKey, userName, kSaveOrder, &gameData),
                              std::move(successCallback), std::move(failedCallback)));
}

namespace {

// The signed-in account for a load; empty (answered as a failure) when nobody is signed in.
std::string LoadAccount() {
    const SocialLoginService* login = SocialLoginService::Active();
    const std::string account = login ? login->AccountId() : std::string();
    if (account.empty()) Debug::LogError("Load Failed : nobody is signed in");
    return account;
}

void StartLoad(const std::string& hostname, const std::string& appKey,
               GameData::BackupLoadCallback done) {
    const std::string account = LoadAccount();
    if (account.empty()) {
        if (done) done({GameData::BackupLoad::Kind::Failed, {}, "nobody is signed in"});
        return;
    }
    GameData::Host()->StartSequence(
        "LoadAsyncProtocol",
        GameData::Host()->LoadAsyncProtocol(
            GameData::BackupRequestUrl(hostname, Clock::Now()),
            GameData::BackupRequestBody(appKey, account, GameData::kLoadOrder, nullptr),
            std::move(done)));
}

}  // namespace

void GameData::LoadGameDataFromServer(const std::string& hostname, const std::string& appKey,
                                      ByteCallback successCallback, VoidCallback failedCallback) {
    StartLoad(hostname, appKey, [successCallback, failedCallback](const BackupLoad& load) {
        if (load.kind == BackupLoad::Kind::Record) {
            if (successCallback) successCallback(load.record);
        } else if (failedCallback) {
            failedCallback();
        }
    });
}

void GameData::LoadBackup(BackupLoadCallback done) {
    StartLoad(Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey,
              [done = std::move(done)](const BackupLoad& load) {
                  if (load.kind != BackupLoad::Kind::Failed) SetBackupLoadPending(false);
                  if (done) done(load);
              });
}

void GameData::SyncWithBackup(std::function<void(bool changed)> done) {
    const SocialLoginService* login = SocialLoginService::Active();
    if (GetLogInType() != Enums::LogInType::SocialLogIn || !login || login->AccountId().empty()) {
        if (done) done(false);
        return;
    }
    LoadBackup([done = std::move(done)](const BackupLoad& load) {
        bool changed = false;
        if (load.kind == BackupLoad::Kind::Record) {
            if (auto record = RecordSerializer::ReadPlayerStatistics(load.record))
                changed = JoinRecord(record.value());
        } else if (load.kind == BackupLoad::Kind::Failed) {
            Debug::LogWarning("GameData: the backup could not be read (" + load.why +
                              "); it is tried again at the next start or return");
        }
        if (done) done(changed);
    });
}

namespace {

// One backup exchange in flight.
struct Exchange {
    std::shared_ptr<WebRequest> request;
    bool timedOut = false;
    // The transport's failure, or a status that is not success; empty when the answer came.
    std::string Error() const {
        // A transport failure is reported ahead of the status, as there may be no meaningful
        // status without an answer.
        if (!request->error().empty()) return request->error();
        const long status = request->responseCode();
        // 204 counts as success; a redirect left unfollowed, such as 302, gives "HTTP status 302".
        if (status < 200 || status > 299) return "HTTP status " + std::to_string(status);
        return "";
    }
};

std::shared_ptr<WebRequest> SendBackupRequest(const std::string& connectUrl, std::string body) {
    auto request = WebRequest::PostRaw(connectUrl, std::move(body), "");
    // A private authority has to be set before Send. With no file configured the request keeps its
    // own way of checking the server.
    if (const std::string& ca = BackupSettings::Current().caFile; !ca.empty())
        request->SetCaFile(ca);
    request->Send();
    return request;
}

// The bytes of the record an answer's text holds (double quotes removed, as the server sends a
// JSON string), or why it holds none.
Result<Bytes> RecordInAnswer(std::string text) {
    std::erase(text, '"');
    auto bytes = Base64::Decode(text, RecordSerializer::kMaxRecordBytes);
    if (!bytes) return Result<Bytes>::Fail("not Base64: " + bytes.error());
    auto record = RecordSerializer::ReadPlayerStatistics(bytes.value());
    if (!record) return Result<Bytes>::Fail(record.error());
    return bytes;
}

// Waits for the answer frame by frame, for at most the time-out summed from the frames'
// steps; an exchange still running then is stopped and counts as timed out.
Sequence AwaitAnswer(Exchange& exchange) {
    // The exchange is a reference into the waiting sequence's frame, which stays alive while that
    // sequence is suspended here. Elapsed time follows the frames' steps, so it can differ from
    // the wall clock under a fixed step.
    for (float elapsed = 0; !exchange.request->isDone() && elapsed < GameData::kServerTimeOut;) {
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // The loop ends for either of two reasons, so the request is asked again: an answer that came
    // in during the last frame still counts.
    if (!exchange.request->isDone()) {
        exchange.timedOut = true;
        exchange.request->Abort();
    }
}

}  // namespace

Sequence GameData::AsyncProtocol(std::string connectUrl, std::string body,
                                 VoidCallback successCallback, VoidCallback failedCallback) {
    Exchange exchange{SendBackupRequest(connectUrl, std::move(body))};
    co_await AwaitAnswer(exchange);
    if (exchange.timedOut || !exchange.Error().empty()) {
        if (!exchange.timedOut) Debug::LogError(exchange.Error());
        if (failedCallback) failedCallback();
        co_return;
    }
    Debug::Log("Save Success");
    // Our server answers with the record as it now keeps it, joined with what other machines
    // saved: this machine catches up. Any other answer is no record, and is left alone.
    if (auto kept = RecordInAnswer(exchange.request->downloadText()))
        JoinRecord(RecordSerializer::ReadPlayerStatistics(kept.value()).value());
    if (successCallback) successCallback();
}

Sequence GameData::LoadAsyncProtocol(std::string connectUrl, std::string body,
                                     BackupLoadCallback done) {
    Exchange exchange{SendBackupRequest(connectUrl, std::move(body))};
    co_await AwaitAnswer(exchange);
    BackupLoad load;
    if (exchange.timedOut || !exchange.Error().empty()) {
        load.why = exchange.timedOut ? "no answer within the time-out" : exchange.Error();
        if (!exchange.timedOut) Debug::LogError("Load Failed : " + exchange.Error());
    } else if (std::string text = exchange.request->downloadText();
               (std::erase(text, '"'), text == "error")) {
        Debug::Log("Not Found Data");
        load.kind = BackupLoad::Kind::NoRecord;
    } else if (auto record = RecordInAnswer(text); !record) {
        // An answer that is not a record is a failure, not "no record": the backup that may be
        // behind it must not be written over.
        load.why = "the answer is not a record (" + record.error() + ")";
        Debug::LogError("Load Failed : " + load.why);
    } else {
        load.kind = BackupLoad::Kind::Record;
        load.record = std::move(record.value());
        Debug::Log("Data Load Success");
    }
    if (done) done(load);
}

bool GameData::OverwriteData(std::span<const std::uint8_t> loadedData) {
    auto decoded = RecordSerializer::ReadPlayerStatistics(loadedData);
    if (!decoded) {
        Debug::LogError("GameData.OverwriteData: the received record could not be read (" +
                        decoded.error() + "); the record on this device is kept");
        return false;
    }
    RepairLoaded(decoded.value(), "the received record");
    JoinRecord(decoded.value());
    if (const auto text = StoreRecord(*_playerStat)) Upload(*text);
    return true;
}

Result<Bytes> GameData::ObjectToByteArray(const PlayerStatistics& record) {
    return RecordSerializer::Write(record);
}

Result<Bytes> GameData::ObjectToByteArray(const PrevData& record) {
    return RecordSerializer::Write(record);
}

Result<GameData::Record> GameData::ByteArrayToObject(std::span<const std::uint8_t> arrBytes) {
    return RecordSerializer::Read(arrBytes);
}

void GameData::LoadPrevData() {
    // Takes the same path as LoadData with keys of its own, so damage to the snapshots does not
    // touch the player record. Each branch leaves _prevData filled, if only with an empty list.
    const StoredText stored = ReadStoredText(kPrevDataKey);
    if (stored.text.empty() && stored.damage.empty()) {
        Debug::Log("No Prev Data");
        _prevData = PrevData{};
        return;
    }
    Debug::Log("Data Exist");
    auto decoded =
        stored.damage.empty() ? DecodePrevData(stored.text) : Result<PrevData>::Fail(stored.damage);
    if (!decoded) {
        SetAsideDamaged(kPrevDataKey, kPrevDataDamagedKey, stored.text, decoded.error(),
                        "started with no game in progress");
        _prevData = PrevData{};
        return;
    }
    RepairLoaded(decoded.value(), "the stored \"" + kPrevDataKey + "\"");
    _prevData = std::move(decoded.value());
}

void GameData::SavePrevData() {
    if (!_prevData) {
        Debug::LogWarning("GameData.SavePrevData: no snapshot list is loaded; nothing was saved");
        return;
    }
    // Snapshots are kept on this device only; no upload follows as it does in SaveData.
    const auto text = EncodeForStore(*_prevData, "the snapshot list");
    if (!text) return;
    PlayerPrefs::SetString(kPrevDataKey, *text);
}

void GameData::ClearPrevData() {
    // SavePrevData refuses to write without a list, so an empty one is made first. This way
    // clearing also wipes the stored snapshots when they have not been loaded.
    if (!_prevData) _prevData.emplace();
    _prevData->_prevRideIndexList.clear();
    _prevData->_prevScoreList.clear();
    SavePrevData();
    Debug::Log("Clear Prev Data");
}

Enums::LogInType GameData::GetLogInType() {
    return ReadEnum("LogInType", Enums::LogInType::None, Enums::kLastLogInType);
}
void GameData::SetLogInType(Enums::LogInType logInType) {
    // The setters of enumerations store the number unchecked; the range is tested by ReadEnum on
    // the way back.
    PlayerPrefs::SetInt("LogInType", static_cast<int>(logInType));
}

Enums::MissionType GameData::GetMissionType(int missionIndex) {
    // The fallback has to be None: 0 is TierInCountry, so a slot that was never written would
    // otherwise look like a real mission.
    return ReadEnum(Slot("MissionType", missionIndex), Enums::MissionType::None,
                    Enums::kLastMissionType);
}
void GameData::SetMissionType(int missionIndex, Enums::MissionType missionType) {
    PlayerPrefs::SetInt(Slot("MissionType", missionIndex), static_cast<int>(missionType));
}

int GameData::GetMissionParams(int missionIndex, int paramIndex) {
    // Parameter 0 of mission 1 is under "MissionParam1_0". SetMissionParam builds the same key,
    // and the two must stay alike.
    return PlayerPrefs::GetInt(Slot("MissionParam", missionIndex) + "_" +
                               std::to_string(paramIndex));
}
void GameData::SetMissionParam(int missionIndex, int paramIndex, int val) {
    PlayerPrefs::SetInt(Slot("MissionParam", missionIndex) + "_" + std::to_string(paramIndex), val);
}

int GameData::GetMissionProgress(int missionIndex) {
    return PlayerPrefs::GetInt(Slot("MissionProgress", missionIndex));
}
void GameData::SetMissionProgress(int missionIndex, int progress) {
    PlayerPrefs::SetInt(Slot("MissionProgress", missionIndex), progress);
}

int GameData::GetMaxMissionProgress(int missionIndex) {
    return PlayerPrefs::GetInt(Slot("MaxMissionProgress", missionIndex));
}
void GameData::SetMaxMissionProgress(int missionIndex, int maxProgress) {
    PlayerPrefs::SetInt(Slot("MaxMissionProgress", missionIndex), maxProgress);
}

Enums::ItemType GameData::GetMissionRewardItemType(int missionIndex) {
    return ReadEnum(Slot("MissionRewardItemType", missionIndex), Enums::ItemType::Undo,
                    Enums::kLastItemType);
}
void GameData::SetMissionRewardItemType(int missionIndex, Enums::ItemType itemType) {
    PlayerPrefs::SetInt(Slot("MissionRewardItemType", missionIndex), static_cast<int>(itemType));
}

int GameData::GetMissionRewardCount(int missionIndex) {
    return PlayerPrefs::GetInt(Slot("MissionRewardCount", missionIndex));
}
void GameData::SetMissionRewardCount(int missionIndex, int count) {
    PlayerPrefs::SetInt(Slot("MissionRewardCount", missionIndex), count);
}

DateTime GameData::GetMissionRefreshTime(int missionIndex) {
    // Times are stored as text. Reading and writing both go through Utility, so a change of format
    // there affects times that are already saved.
    return Utility::StringToDateTime(
        PlayerPrefs::GetString(Slot("MissionRefreshTime", missionIndex)));
}
void GameData::SetMissionRefreshTime(int missionIndex, const DateTime& time) {
    PlayerPrefs::SetString(Slot("MissionRefreshTime", missionIndex),
                           Utility::DateTimeToString(time));
}

int GameData::GetEcoLevel() {
    const int level = PlayerPrefs::GetInt("EcoLevel", 0);
    // The levels are plain integers from 0 to 2, not an enumeration, so the range test is written
    // out here. SetEcoLevel does not check, and a stored 5 would read as 0 with a warning.
    if (level < 0 || level > 2) {
        Debug::LogWarning("GameData: \"EcoLevel\" holds " + std::to_string(level) +
                          ", which is not a graphics level; read as 0");
        return 0;
    }
    return level;
}
void GameData::SetEcoLevel(int level) {
    PlayerPrefs::SetInt("EcoLevel", level);
}

int GameData::GetAdGiftCount() {
    return PlayerPrefs::GetInt("AdGiftCount");
}
void GameData::SetAdGiftCount(int count) {
    PlayerPrefs::SetInt("AdGiftCount", count);
}

DateTime GameData::GetAdGiftRefreshTime() {
    return Utility::StringToDateTime(PlayerPrefs::GetString("AdGiftRefreshTime"));
}
void GameData::SetAdGiftRefreshTime(const DateTime& time) {
    PlayerPrefs::SetString("AdGiftRefreshTime", Utility::DateTimeToString(time));
}

bool GameData::GetIsFirstMission() {
    // The flag is false until SetIsFirstMissionClear stores true, so true means that the first
    // mission has been cleared.
    return ReadFlag("IsFirstMission");
}
void GameData::SetIsFirstMissionClear() {
    WriteFlag("IsFirstMission", true);
}

Enums::DifficultyState GameData::GetSelectedDifficulty(Country country) {
    const std::string key = SelectedDifficultyKey(country);
    // Only a number outside the enumeration gets here. None is returned without reading the store,
    // and the setter below likewise writes nothing in that case.
    if (key.empty()) {
        Debug::LogError("GameData.GetSelectedDifficulty: " +
                        std::to_string(static_cast<int>(country)) + " is not a country");
        return DifficultyState::None;
    }
    // A country whose difficulty was never chosen reads as None, the same value as a stored None.
    return ReadEnum(key, DifficultyState::None, Enums::kLastDifficultyState);
}
void GameData::SetSelectedDifficulty(Country country, Enums::DifficultyState difficulty) {
    const std::string key = SelectedDifficultyKey(country);
    if (key.empty()) {
        Debug::LogError("GameData.SetSelectedDifficulty: " +
                        std::to_string(static_cast<int>(country)) + " is not a country");
        return;
    }
    PlayerPrefs::SetInt(key, static_cast<int>(difficulty));
}

std::string GameData::GetReviewVersionString() {
    return PlayerPrefs::GetString("ReviewVersion");
}
void GameData::SetReviewVersionString(const std::string& version) {
    PlayerPrefs::SetString("ReviewVersion", version);
}

bool GameData::GetIsClearAction() {
    return ReadFlag("IsClearAction");
}
void GameData::SetIsClearAction(bool isClearAction) {
    WriteFlag("IsClearAction", isClearAction);
}
bool GameData::GetIsTutorialClear() {
    return ReadFlag("IsTutorialClear");
}
void GameData::SetIsTutorialClear(bool isTutorialClear) {
    // Storing false writes 0, which reads back the same as a key that was never written.
    WriteFlag("IsTutorialClear", isTutorialClear);
}

}  // namespace tg
