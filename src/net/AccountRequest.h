#pragma once
// AccountRequest: one exchange with the accounts of the game's server, run as a timed sequence
// on an object of its own that goes once the answer is given. The same five seconds of frame
// time as the backup bound the wait; the answer's body is never logged (it names the account).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace tg {

class WebRequest;

class AccountRequest : public Component {
public:
    // Why no reply came.
    enum class Problem { None, Unreachable, RateLimited, Other };
    // The answer: the JSON object of a success reply, or null when none came (logged), with why.
    using Answer = std::function<void(const nlohmann::json* reply, Problem problem)>;

    // Posts `body` (JSON text) to `url`, checked against the backup settings' authority; `what`
    // names the exchange in the log.
    static void Post(const std::string& url, std::string body, std::string what, Answer answer);
    // Answers with an empty object on the next frame, without a request.
    static void AnswerNextFrame(Answer answer);

private:
    static void Start(std::shared_ptr<WebRequest> request, std::string what, Answer answer);
    Sequence Run(std::shared_ptr<WebRequest> request, std::string what, Answer answer);
};

}  // namespace tg
