#pragma once
// ScriptRunner: plays a script of commands, one a line ('#' starts a comment), between frames.
// Commands live in a table; each layer registers its own (click, swipe, ...) without touching
// the parser. A bad line, an unknown command or a failing command stops the run with a message
// naming the line and exit status 2.
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/ScriptParser.h"

namespace tg {

class ScriptRunner {
public:
    // What a command asks of the runner: run some frames (or game seconds) and then, optionally,
    // carry on with a follow-up step. An error stops the script.
    struct Step {
        int frames = 0;
        double seconds = 0;
        std::function<Step()> then;
        std::string error;
        static Step Frames(int n, std::function<Step()> then = {}) {
            return {n, 0, std::move(then), {}};
        }
        static Step Seconds(double s) { return {0, s, {}, {}}; }
        static Step Fail(std::string message) { return {0, 0, {}, std::move(message)}; }
        static Step Done() { return {}; }
    };
    using Handler = std::function<Step(const std::vector<std::string>& args)>;

    // The longest `wait` and `frames` a script may ask for: an hour of game time, and about
    // that many frames at 60 a second. Longer is a typo or an attack, never a test.
    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr int kMaxFrames = 216000;
    // Pointer positions beyond this many pixels from the origin are refused.
    static constexpr double kMaxPointerCoordinate = 100000;

    // Adds a command; `usage` is shown in errors ("wait SECONDS").
    static void Register(const std::string& name, const std::string& usage, Handler handler);
    static bool IsRegistered(const std::string& name);
    // The built-in commands: wait, frames, key, pointer, background, type, pref, dump, quit, and
    // the devices' pad, finger and resize.
    static void RegisterBuiltins();

    // Parses a script; a malformed line is reported as "script line N: ...".
    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& text);
    // Applies the `pref` lines at the top of the script at once, before the first scene loads,
    // so a script can prepare the save the game then starts from.
    void ApplyLeadingPrefs();
    // Runs commands until one needs frames; called before every frame. Calls App::Quit at the end.
    void Advance();
    bool finished() const { return _finished; }
    int exitCode() const { return _exitCode; }
    const std::string& error() const { return _error; }

private:
    using Line = ScriptParser::Line;
    void Fail(int line, const std::string& message);

    std::vector<Line> _lines;
    std::size_t _next = 0;
    int _framesLeft = 0;
    double _until = -1;
    std::function<Step()> _then;
    int _currentLine = 0;
    bool _finished = false;
    int _exitCode = 0;
    std::string _error;
};

}  // namespace tg
