/*
 * Takes notification calls by method name and shows or schedules each for its time. Call passes a
 * registration to Regist, which shows it at once if already due, hands it to the desktop
 * scheduler, or, when that refuses, keeps it as JSON in PlayerPrefs. Update, called repeatedly,
 * shows kept ones as they fall due. The stored text is the shared state: Regist, Remove and Update
 * read it, change the list and save it whole.
 */
#include "engine/platform/DesktopAlarmReceiver.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tg {

namespace {

// Null covers both a missing argument and one of another type, so callers test once.
const std::string* StringAt(const std::vector<NativeArg>& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

}  // namespace

DesktopAlarmReceiver::DesktopAlarmReceiver(AlarmScheduler& scheduler,
                                           NotificationService& notifications)
    : _scheduler(scheduler), _notifications(notifications) {}

void DesktopAlarmReceiver::Call(const std::string& method, const std::vector<NativeArg>& args) {
    if (method == "RegistLocalNotification") {
        Regist(args);
    } else if (method == "RemoveLocalNotification") {
        if (const std::string* id = StringAt(args, 0))
            Remove(*id);
        else
            Debug::LogWarning("AlarmReceive: RemoveLocalNotification needs a push id");
    } else if (method == "CancelAll") {
        CancelAll();
    } else {
        Debug::LogWarning("AlarmReceive: no method " + method);
    }
}

// Reads year/month/day/hour/minute, so 2030/1/5/9/30 is 5 January 2030, 09:30. Leading zeros are
// accepted; a missing part, a sixth part or stray text gives nullopt.
std::optional<DateTime> DesktopAlarmReceiver::ParseDate(const std::string& text) {
    int parts[5];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            if (p == end || *p != '/') return std::nullopt;
            ++p;
        }
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
    }
    if (p != end) return std::nullopt;
    const auto [year, month, day, hour, minute] = parts;
    // from_chars accepts a minus sign, so the lower bounds matter too. After this test only the
    // day can still be too large.
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
        return std::nullopt;
    DateTime when = DateTime::FromParts(year, month, day, hour, minute);
    if (when.Day() != day) return std::nullopt;  // the 31st of a shorter month
    return when;
}

void DesktopAlarmReceiver::Regist(const std::vector<NativeArg>& args) {
    // id, key, title, text, date, then alpha, red, green, blue. The desktop service cannot
    // tint an icon, so the colour is accepted and not used; the key only names it.
    const std::string* id = StringAt(args, 0);
    const std::string* title = StringAt(args, 2);
    const std::string* text = StringAt(args, 3);
    const std::string* date = StringAt(args, 4);
    if (!id || !title || !text || !date) {
        Debug::LogWarning("AlarmReceive: RegistLocalNotification needs id, key, title, text, date");
        return;
    }
    std::optional<DateTime> when = ParseDate(*date);
    if (!when) {
        Debug::LogWarning("AlarmReceive: not a date: " + *date);
        return;
    }
    // Clears the id from both the scheduler and the kept list, so that it lives in one place at
    // most. It comes after the checks: a malformed call leaves the earlier notification standing.
    Remove(*id);
    if (*when <= Clock::Now()) {
        _notifications.Show(*title, *text);
        return;
    }
    if (_scheduler.Schedule(*id, *when, *title, *text)) return;
    // Kept ones are shown by Update, thus only while the game runs.
    auto pending = LoadPending();
    pending.push_back({*id, *when, *title, *text});
    SavePending(pending);
}

void DesktopAlarmReceiver::Remove(const std::string& id) {
    _scheduler.Cancel(id);
    auto pending = LoadPending();
    auto gone = std::remove_if(pending.begin(), pending.end(),
                               [&](const Pending& p) { return p.id == id; });
    if (gone == pending.end()) return;
    pending.erase(gone, pending.end());
    SavePending(pending);
}

void DesktopAlarmReceiver::CancelAll() {
    _scheduler.CancelAll();
    // With the key gone, Update returns at its first test and does not consult the old _seen list.
    PlayerPrefs::DeleteKey(kPendingKey);
}

void DesktopAlarmReceiver::Update() {
    const std::string stored = PlayerPrefs::GetString(kPendingKey);
    if (stored.empty()) return;
    // Read again only when the stored text changed: a damaged entry is logged once, not a frame.
    if (stored != _seenText) {
        _seen = ParsePending(stored);
        _seenText = stored;
    }
    const DateTime now = Clock::Now();
    // With nothing due, the list is not copied.
    if (std::none_of(_seen.begin(), _seen.end(), [&](const Pending& p) { return p.when <= now; }))
        return;
    auto pending = _seen;
    // Puts those still to come first and the due ones last, both in stored order. With now at
    // 10:00, entries at 9:00, 11:00 and 9:30 become 11:00, 9:00, 9:30, and due points at 9:00. An
    // entry that fell due while the game was closed is shown here too.
    auto due = std::stable_partition(pending.begin(), pending.end(),
                                     [&](const Pending& p) { return p.when > now; });
    if (due == pending.end()) return;
    std::vector<Pending> shown(due, pending.end());
    pending.erase(due, pending.end());
    // Forget them before showing, so a failing service never shows one twice.
    SavePending(pending);
    for (const auto& p : shown) _notifications.Show(p.title, p.text);
}

std::vector<DesktopAlarmReceiver::Pending> DesktopAlarmReceiver::LoadPending() {
    return ParsePending(PlayerPrefs::GetString(kPendingKey));
}

std::vector<DesktopAlarmReceiver::Pending> DesktopAlarmReceiver::ParsePending(
    const std::string& stored) {
    std::vector<Pending> out;
    if (stored.empty()) return out;
    // With exceptions off, bad JSON yields a discarded value, which is not an array and so is
    // caught by the next test.
    auto json = nlohmann::json::parse(stored, nullptr, false);
    if (!json.is_array()) {
        Debug::LogWarning("AlarmReceive: the kept notifications are not readable");
        return out;
    }
    for (const auto& entry : json) {
        std::optional<DateTime> when;
        if (entry.is_object() && entry.value("when", nlohmann::json()).is_string())
            when = DateTime::Parse(entry["when"].get<std::string>());
        auto text = [&](const char* name) -> std::optional<std::string> {
            if (!entry.is_object() || !entry.contains(name) || !entry[name].is_string())
                return std::nullopt;
            return entry[name].get<std::string>();
        };
        auto id = text("id"), title = text("title"), body = text("text");
        if (!when || !id || !title || !body) {
            Debug::LogWarning("AlarmReceive: a kept notification is not readable");
            // One damaged entry does not cost the others, but it is gone after the next save.
            continue;
        }
        out.push_back({*id, *when, *title, *body});
    }
    return out;
}

void DesktopAlarmReceiver::SavePending(const std::vector<Pending>& pending) {
    // An absent key stands for an empty list, which lets Update stop early.
    if (pending.empty()) {
        PlayerPrefs::DeleteKey(kPendingKey);
        return;
    }
    nlohmann::json json = nlohmann::json::array();
    for (const auto& p : pending)
        json.push_back(
            {{"id", p.id}, {"when", p.when.ToString()}, {"title", p.title}, {"text", p.text}});
    PlayerPrefs::SetString(kPendingKey, json.dump());
}

}  // namespace tg
