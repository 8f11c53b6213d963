#pragma once
// SequenceScheduler: keeps every running sequence and resumes it when its wait is over.
// The frame loop calls ResumeTimed() after Update and ResumeEndOfFrame() after rendering.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace tg {

class Component;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame };

struct SequenceRun {
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    std::string name;
    Sequence root;                 // owns the coroutine frames
    std::coroutine_handle<> leaf;  // innermost sequence, the one to resume
    WaitKind wait = WaitKind::None;
    double until = 0;     // for time waits
    long long frame = 0;  // frame in which the wait was set
    bool finished = false;
};

class SequenceScheduler {
public:
    // Starts `seq` on `owner`: runs it up to its first wait right away.
    static void Start(Component* owner, const std::string& name, Sequence seq);
    // Ends every sequence of `owner` named `name` (all of them when name is empty).
    static void Stop(Component* owner, const std::string& name);
    static bool IsRunning(const Component* owner, const std::string& name);
    static void ResumeTimed();
    static void ResumeEndOfFrame();
    // Drops every sequence (engine shutdown, tests).
    static void Clear();
    static int Count();

    // The run being resumed right now; waits register themselves on it.
    static SequenceRun* Current();
};

}  // namespace tg
