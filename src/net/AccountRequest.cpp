/*
 * Carries one JSON exchange from request to callback. Post sends a request and AnswerNextFrame
 * sends none, but both go through Start, which puts a component on a fresh object and runs Run as
 * its sequence. Run waits frame by frame, then calls the answer with a reply object, or with null
 * and a reason.
 */
#include "net/AccountRequest.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "model/BackupSettings.h"
#include "model/GameData.h"

namespace tg {

namespace {

// Why a finished exchange gave no answer, or empty when it did. An error reply's own message
// is told; it never holds an account.
std::string Failure(const WebRequest& request, const nlohmann::json& reply) {
    if (!request.error().empty()) return request.error();
    const long status = request.responseCode();
    if (status >= 200 && status <= 299) {
        return reply.is_object() ? "" : "the answer is not a JSON object";
    }
    // A 404 whose body is {"error": "gone"} reads "HTTP status 404 (gone)"; without a string
    // "error" the status stands alone.
    std::string why = "HTTP status " + std::to_string(status);
    if (reply.is_object() && reply.contains("error") && reply["error"].is_string())
        why += " (" + reply["error"].get<std::string>() + ")";
    return why;
}

}  // namespace

void AccountRequest::Post(const std::string& url, std::string body, std::string what,
                          Answer answer) {
    auto request = WebRequest::PostRaw(url, std::move(body), "application/json");
    if (const std::string& ca = BackupSettings::Current().caFile; !ca.empty())
        request->SetCaFile(ca);
    request->Send();
    Start(std::move(request), std::move(what), std::move(answer));
}

void AccountRequest::AnswerNextFrame(Answer answer) {
    Start(nullptr, "", std::move(answer));
}

void AccountRequest::Start(std::shared_ptr<WebRequest> request, std::string what, Answer answer) {
    auto* go = GameObject::Create("AccountRequest");
    DontDestroyOnLoad(go);
    auto* self = go->AddComponent<AccountRequest>();
    self->StartSequence("Run", self->Run(std::move(request), std::move(what), std::move(answer)));
}

Sequence AccountRequest::Run(std::shared_ptr<WebRequest> request, std::string what, Answer answer) {
    // Yielding first keeps the answer from running inside the caller's own call to Post or
    // AnswerNextFrame.
    co_await NextFrame();
    // A null request skips the wait. The check after the loop asks isDone() and not the time, so
    // an answer that arrives on the last step still counts.
    for (float elapsed = 0; request && !request->isDone() && elapsed < GameData::kServerTimeOut;) {
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // From here on only Run's parameters and locals are used, not the component.
    Destroy(gameObject());
    if (!request) {
        const nlohmann::json empty = nlohmann::json::object();
        if (answer) answer(&empty, Problem::None);
        co_return;
    }
    if (!request->isDone()) {
        request->Abort();
        Debug::LogError("Social login: " + what + " failed: no answer within " +
                        std::to_string(static_cast<int>(GameData::kServerTimeOut)) + " s");
        if (answer) answer(nullptr, Problem::Unreachable);
        co_return;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so
    // Failure reports it.
    const nlohmann::json reply = nlohmann::json::parse(request->downloadText(), nullptr, false);
    if (const std::string why = Failure(*request, reply); !why.empty()) {
        Debug::LogError("Social login: " + what + " failed: " + why);
        // A 200 reply holding a JSON array, for example, ends as Other.
        const Problem problem = request->unreachable()           ? Problem::Unreachable
                                : request->responseCode() == 429 ? Problem::RateLimited
                                                                 : Problem::Other;
        if (answer) answer(nullptr, problem);
        co_return;
    }
    // The reply is a local of this sequence, so a callback must copy what it wants to keep.
    if (answer) answer(&reply, Problem::None);
}

}  // namespace tg
