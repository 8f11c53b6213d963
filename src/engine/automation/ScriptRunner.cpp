/*
 * Plays a parsed script against the running game, with a static table of command handlers shared
 * by all runners and a cursor kept in each one. Commands must be registered before a script is
 * loaded, because loading refuses unknown names. ApplyLeadingPrefs may then use up the first
 * lines, and Advance, called before every frame, carries on from there. Each handler answers with
 * a Step: an error ends the run, frames or seconds hold the cursor, and an empty Step lets the
 * next command run before the same frame.
 */
#include "engine/automation/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/automation/DeviceCommands.h"
#include "engine/automation/ScriptParser.h"
#include "engine/automation/StateDump.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tg {
namespace {

struct Command {
    std::string usage;
    ScriptRunner::Handler handler;
};

// A static inside a function is built on first use, so registering does not depend on the order in
// which files initialise their globals.
std::map<std::string, Command>& Table() {
    static std::map<std::string, Command> table;
    return table;
}

using Step = ScriptRunner::Step;

// Feeds Input directly, without the SDL translation that `finger` goes through. The size test
// comes first, so the later indexing stays within the words.
Step PointerCommand(const std::vector<std::string>& a) {
    double x, y;
    const double limit = ScriptRunner::kMaxPointerCoordinate;
    if (a.size() != 3 || !ScriptParser::ParseBounded(a[1], -limit, limit, x) ||
        !ScriptParser::ParseBounded(a[2], -limit, limit, y))
        return Step::Fail("expected: pointer down|move|up X Y (finite pixels within " +
                          std::to_string(static_cast<int>(limit)) + ")");
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    if (a[0] == "down")
        Input::FeedPointerDown(p);
    else if (a[0] == "move")
        Input::FeedPointerMove(p);
    else if (a[0] == "up")
        Input::FeedPointerUp(p);
    else
        return Step::Fail("expected: pointer down|move|up X Y");
    return Step::Frames(1);
}

Step KeyCommand(const std::vector<std::string>& a) {
    if (a.empty() || a.size() > 2) return Step::Fail("expected: key NAME [down|up]");
    auto key = Input::KeyFromName(a[0]);
    if (!key) return Step::Fail("unknown key '" + a[0] + "'");
    KeyCode k = *key;
    if (a.size() == 2) {
        if (a[1] != "down" && a[1] != "up") return Step::Fail("expected: key NAME [down|up]");
        Input::FeedKey(k, a[1] == "down");
        return Step::Frames(1);
    }
    Input::FeedKey(k, true);
    // A bare key name is a tap: the key is down for one frame and the follow-up releases it before
    // the next. With `down` it stays held until the script sends `up`.
    return Step::Frames(1, [k] {
        Input::FeedKey(k, false);
        return Step::Frames(1);
    });
}

Step PrefCommand(const std::vector<std::string>& a) {
    if (a.size() != 3) return Step::Fail("expected: pref int|float|string KEY VALUE");
    const std::string& type = a[0];
    const std::string& key = a[1];
    if (key.empty()) return Step::Fail("empty preference key");
    if (type == "int") {
        int v;
        if (!ScriptParser::ParseInt(a[2], v)) return Step::Fail("not an integer: '" + a[2] + "'");
        PlayerPrefs::SetInt(key, v);
    } else if (type == "float") {
        double v;
        // Unlike pointer positions and waits, a preference may be NaN or infinite, so a script can
        // test how the game copes with such a save.
        if (!ScriptParser::ParseDouble(a[2], v)) return Step::Fail("not a number: '" + a[2] + "'");
        PlayerPrefs::SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        PlayerPrefs::SetString(key, a[2]);
    } else {
        return Step::Fail("expected: pref int|float|string KEY VALUE");
    }
    // Takes no frame, so a run of `pref` lines and the command after them all act before the same
    // frame.
    return Step::Done();
}

}  // namespace

void ScriptRunner::Register(const std::string& name, const std::string& usage, Handler handler) {
    // Registering a name again replaces the earlier command.
    Table()[name] = {usage, std::move(handler)};
}

bool ScriptRunner::IsRegistered(const std::string& name) {
    return Table().count(name) > 0;
}

void ScriptRunner::RegisterBuiltins() {
    Register("wait", "wait SECONDS", [](const std::vector<std::string>& a) {
        double s;
        if (a.size() != 1 || !ScriptParser::ParseBounded(a[0], 0, kMaxWaitSeconds, s))
            return Step::Fail("expected: wait SECONDS (0 to " +
                              std::to_string(static_cast<int>(kMaxWaitSeconds)) + ")");
        return Step::Seconds(s);
    });
    Register("frames", "frames N", [](const std::vector<std::string>& a) {
        int n;
        if (a.size() != 1 || !ScriptParser::ParseInt(a[0], n) || n < 0 || n > kMaxFrames)
            return Step::Fail("expected: frames N (0 to " + std::to_string(kMaxFrames) + ")");
        return Step::Frames(n);
    });
    Register("key", "key NAME [down|up]", KeyCommand);
    Register("pointer", "pointer down|move|up X Y", PointerCommand);
    Register("background", "background [on|off]", [](const std::vector<std::string>& a) {
        // On or off alone: the window stays minimised (or comes back) until told otherwise.
        if (a.size() == 1 && (a[0] == "on" || a[0] == "off")) {
            App::SendApplicationPause(a[0] == "on");
            return Step::Frames(1);
        }
        if (!a.empty()) return Step::Fail("expected: background [on|off]");
        App::SendApplicationPause(true);
        // Without a word the pause lasts one frame; the follow-up then resumes the game and gives
        // it a frame to react.
        return Step::Frames(1, [] {
            App::SendApplicationPause(false);
            return Step::Frames(1);
        });
    });
    // The window loses the keyboard's focus to another program, or gets it back.
    Register("focus", "focus lost|back", [](const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "lost" && a[0] != "back"))
            return Step::Fail("expected: focus lost|back");
        App::SendApplicationFocus(a[0] == "back");
        return Step::Frames(1);
    });
    // Text as the keyboard would type it into the field that has the keyboard.
    Register("type", "type TEXT", [](const std::vector<std::string>& a) {
        if (a.size() != 1 || a[0].empty())
            return Step::Fail("expected: type TEXT (quoted when it has spaces)");
        Input::FeedText(a[0]);
        return Step::Frames(1);
    });
    Register("pref", "pref int|float|string KEY VALUE", PrefCommand);
    Register("dump", "dump FILE", [](const std::vector<std::string>& a) {
        if (a.size() != 1) return Step::Fail("expected: dump FILE");
        std::string error;
        if (!StateDump::WriteFile(a[0], error)) return Step::Fail(error);
        // No frame passes, so the file shows the state exactly as the commands before it left it.
        // A failed write stops the script like any other error.
        return Step::Done();
    });
    Register("quit", "quit", [](const std::vector<std::string>&) {
        App::Quit(0);
        // Advance sees IsQuitting before it reads another line, so commands after `quit` do not
        // run.
        return Step::Done();
    });
    DeviceCommands::Register();
}

bool ScriptRunner::LoadFile(const std::string& path) {
    // Failures before any line is parsed have no line number, so they bypass Fail. They set the
    // same exit code 2 but leave logging and quitting to the caller, who gets false.
    auto refuse = [&](const std::string& why) {
        _error = "cannot read script " + path + why;
        _finished = true;
        _exitCode = 2;
        return false;
    };
    std::error_code ec;
    // Checked first because on some systems a folder opens as a stream and fails only on reading.
    // With the error code a missing path does not throw; it falls through to the open below.
    if (std::filesystem::is_directory(path, ec)) return refuse(": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return refuse(": reading failed");
    return LoadText(ss.str());
}

bool ScriptRunner::LoadText(const std::string& text) {
    int badLine = 0;
    std::string error;
    // Passing IsRegistered rejects unknown commands before anything runs. The table lookups in
    // ApplyLeadingPrefs and Advance rely on it: operator[] on a missing name would add an empty
    // handler, and calling that throws.
    if (!ScriptParser::Parse(text, IsRegistered, _lines, badLine, error)) {
        Fail(badLine, error);
        return false;
    }
    return true;
}

void ScriptRunner::Fail(int line, const std::string& message) {
    _error = "script line " + std::to_string(line) + ": " + message;
    Debug::LogError(_error);
    _finished = true;
    _exitCode = 2;
    // App::Quit keeps the first exit code it is given, so a failure after an earlier quit does not
    // change the program's status.
    App::Quit(2);
}

void ScriptRunner::ApplyLeadingPrefs() {
    // Stops at the first other command; later `pref` lines wait for their turn in Advance. Because
    // _next moves on, the lines applied here are not run twice.
    while (!_finished && _next < _lines.size() && _lines[_next].words[0] == "pref") {
        const Line& line = _lines[_next++];
        _currentLine = line.number;
        std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        Step step = Table()[line.words[0]].handler(args);
        if (!step.error.empty()) Fail(_currentLine, step.error);
    }
}

void ScriptRunner::Advance() {
    if (_finished) return;
    // Finish what the current command asked for first.
    if (_framesLeft > 0) {
        --_framesLeft;
        return;
    }
    if (_until >= 0) {
        // The small tolerance absorbs rounding in summed frame times: sixty steps of 1/60 may come
        // out just under 1, which would cost an extra frame.
        if (Time::time() + 1e-9 < _until) return;
        _until = -1;
    }
    auto apply = [&](Step step) {
        if (!step.error.empty()) {
            Fail(_currentLine, step.error);
            return false;
        }
        _then = std::move(step.then);
        if (step.seconds > 0) _until = Time::time() + step.seconds;
        // With `frames 3`, two are left after this call; the next two calls count them down, and
        // the one after that runs the next command.
        if (step.frames > 0) _framesLeft = step.frames - 1;  // this frame is the first
        return step.frames > 0 || step.seconds > 0;
    };
    while (!_finished) {
        if (_then) {
            auto then = std::move(_then);
            // A moved-from std::function may still hold something, so it is emptied explicitly;
            // otherwise the same follow-up could run again.
            _then = {};
            if (apply(then()) || _finished) return;
            continue;
        }
        // Tested only between commands, so a pending follow-up such as a key's release still runs
        // first.
        if (App::IsQuitting()) {
            _finished = true;
            return;
        }
        if (_next >= _lines.size()) {
            _finished = true;
            App::Quit(0);
            return;
        }
        const Line& line = _lines[_next++];
        _currentLine = line.number;
        std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        if (apply(Table()[line.words[0]].handler(args))) {
            // A wait too short to outlast the tolerance is already over, so it is cleared here and
            // costs just this one frame.
            if (_until >= 0 && Time::time() + 1e-9 >= _until) _until = -1;
            return;
        }
    }
}

}  // namespace tg
