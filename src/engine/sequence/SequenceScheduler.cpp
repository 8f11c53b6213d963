/*
 * Keeps started sequences in one list and drives them through coroutine handles. A run remembers
 * its root, which owns the frame, and its leaf, the handle to resume; awaiting another sequence
 * moves the leaf inwards and the end of that one moves it back. While a run is being resumed
 * g_current points at it, which is how a wait deep inside finds the record to write to. Stopped
 * and ended runs are only flagged as finished, and the resume passes erase them once their loops
 * are over.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>
#include <list>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/ScratchBuffers.h"
#include "engine/core/Time.h"

namespace tg {
namespace {

std::list<std::unique_ptr<SequenceRun>>& Runs() {
    static std::list<std::unique_ptr<SequenceRun>> runs;
    return runs;
}
SequenceRun* g_current = nullptr;

// Resumes the innermost sequence of a run; returns when it waits again or ends.
void ResumeRun(SequenceRun* run) {
    // Saved and put back because a sequence may start another one, which nests a second resume
    // inside this one.
    SequenceRun* previous = g_current;
    g_current = run;
    // Cleared first, so a wait still at None after the resume means that no new one was
    // registered.
    run->wait = WaitKind::None;
    run->leaf.resume();
    g_current = previous;
    if (run->root.done()) run->finished = true;
}

// The life token decides this, as the raw owner pointer may dangle by now and is only compared.
bool OwnerAlive(const SequenceRun& r) {
    return !r.ownerLife.expired() && !r.finished;
}

void Sweep() {
    Runs().remove_if([](const auto& r) { return r->finished; });
}

// The runs due in a resume, the vectors kept between frames.
ScratchBuffers<SequenceRun*> g_ready;

}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // Hand control back to the sequence that awaited this one, if any.
    auto& p = h.promise();
    if (p.continuation) {
        // The parent becomes the leaf again, so its next wait resumes the parent and not the ended
        // inner sequence.
        if (p.run) p.run->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The error stops here: the failed sequence goes on to its final suspend, and one that awaits it
// continues as after a normal end.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Sequence failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Sequence failed with an unknown error");
    }
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<> parent) noexcept {
    auto& p = _h.promise();
    p.continuation = parent;
    p.run = SequenceScheduler::Current();
    if (p.run) p.run->leaf = _h;
    return _h;
}

static void SetWait(WaitKind kind, double until) {
    SequenceRun* run = SequenceScheduler::Current();
    if (!run) return;
    run->wait = kind;
    run->until = until;
    // ResumeTimed compares this frame, so a wait never ends in the frame that set it, not even
    // Wait(0).
    run->frame = Time::frameCount();
}

void Wait::await_suspend(std::coroutine_handle<>) const {
    SetWait(WaitKind::GameTime, Time::time() + seconds);
}
void WaitRealtime::await_suspend(std::coroutine_handle<>) const {
    SetWait(WaitKind::RealTime, Time::unscaledTime() + seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<>) const {
    SetWait(WaitKind::NextFrame, 0);
}
void EndOfFrame::await_suspend(std::coroutine_handle<>) const {
    SetWait(WaitKind::EndOfFrame, 0);
}

SequenceRun* SequenceScheduler::Current() {
    return g_current;
}

void SequenceScheduler::Start(Component* owner, const std::string& name, Sequence seq) {
    if (seq.done()) return;
    auto run = std::make_unique<SequenceRun>();
    run->owner = owner;
    run->ownerLife = owner->LifeToken();
    run->name = name;
    // The handle has to be read before the move below, which leaves seq empty.
    run->leaf = seq.handle();
    seq.handle().promise().run = run.get();
    run->root = std::move(seq);
    SequenceRun* raw = run.get();
    // Listed before its first resume, so that IsRunning and Stop already find it while it runs.
    Runs().push_back(std::move(run));
    ResumeRun(raw);  // runs up to its first wait, like a plain call
    if (raw->wait == WaitKind::None) raw->finished = true;
}

void SequenceScheduler::Stop(Component* owner, const std::string& name) {
    for (auto& r : Runs()) {
        if (r->owner != owner || r->finished) continue;
        if (!name.empty() && r->name != name) continue;
        r->finished = true;
        // A coroutine must not be destroyed while it executes, so the current run keeps its frame
        // until a sweep.
        if (r.get() != g_current) r->root = Sequence{};  // frees the frames now
    }
}

// An empty name matches only runs with an empty name here, unlike in Stop.
bool SequenceScheduler::IsRunning(const Component* owner, const std::string& name) {
    return std::any_of(Runs().begin(), Runs().end(), [&](const auto& r) {
        return r->owner == owner && r->name == name && OwnerAlive(*r);
    });
}

void SequenceScheduler::ResumeTimed() {
    const double now = Time::time();
    const double realNow = Time::unscaledTime();
    const long long frame = Time::frameCount();
    // Only runs that exist now; ones started while resuming wait for the next frame.
    auto ready = g_ready.Take();
    for (auto& r : Runs()) {
        if (!OwnerAlive(*r) || r->frame >= frame) continue;
        // Wait(0.25) set at time 2.0 gives until = 2.25 and is due in the first later frame whose
        // time reaches it; the 1e-6 absorbs rounding.
        bool due = (r->wait == WaitKind::NextFrame) ||
                   (r->wait == WaitKind::GameTime && now + 1e-6 >= r->until) ||
                   (r->wait == WaitKind::RealTime && realNow + 1e-6 >= r->until);
        if (due) ready->push_back(r.get());
    }
    for (SequenceRun* r : *ready) {
        // Checked again, since a run resumed earlier in this pass may have stopped this one or
        // ended its owner.
        if (!OwnerAlive(*r)) continue;
        ResumeRun(r);
        if (r->wait == WaitKind::None) r->finished = true;
    }
    Sweep();
}

void SequenceScheduler::ResumeEndOfFrame() {
    auto ready = g_ready.Take();
    // No frame check here: an end-of-frame wait set during Update is due in the same frame.
    for (auto& r : Runs())
        if (OwnerAlive(*r) && r->wait == WaitKind::EndOfFrame) ready->push_back(r.get());
    for (SequenceRun* r : *ready) {
        if (!OwnerAlive(*r)) continue;
        ResumeRun(r);
        if (r->wait == WaitKind::None) r->finished = true;
        // A wait set here belongs to this frame's end; the next frame picks it up.
    }
    Sweep();
}

void SequenceScheduler::Clear() {
    Runs().clear();
}

int SequenceScheduler::Count() {
    return static_cast<int>(
        std::count_if(Runs().begin(), Runs().end(), [](const auto& r) { return OwnerAlive(*r); }));
}

}  // namespace tg
