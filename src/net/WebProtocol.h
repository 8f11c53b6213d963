#pragma once
// WebProtocol: the base request and response of the protocol; the message pairs derive from
// them (WebProtocolMessages.h).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tg {

class WebRequest;

namespace WebProtocol {

class Response;

// The API name of a request type: the last part of its qualified name, lower-cased, cut before
// its last "v" when one follows the first character.
std::string ApiName(const std::string& qualifiedTypeName);

// The base of every request.
class Request {
public:
    virtual ~Request() = default;
    // The request's members; none when the request cannot be sent.
    virtual std::optional<nlohmann::ordered_json> GetRequestData() const {
        return nlohmann::ordered_json::object();
    }
    // A new response of the matching type.
    virtual std::unique_ptr<Response> GetResponseInstance() const { return nullptr; }
    // The type's qualified name, as "WebProtocol.ToServer.Test".
    virtual std::string TypeName() const { return "WebProtocol.Request"; }

    // The answer's headers go to the response's header processing.
    bool isReceivedCookie = true;
    // The protocol version; not sent.
    int api_version = 1;
};

// The base of every response.
class Response {
public:
    virtual ~Response() = default;
    // Receives the "data" object of a successful answer (none when it is not an object).
    virtual void ProcessResponse(const nlohmann::json* /*response*/) {}
    // Receives the finished exchange to read its headers.
    virtual void ProcessWWW(const WebRequest& /*www*/) {}
    virtual std::string TypeName() const { return "WebProtocol.Response"; }

    // 0 success, -1 a failure on this side, any other value the server's error.
    int code = 0;
    // The failure text of a failure on this side.
    std::string message;
};

}  // namespace WebProtocol
}  // namespace tg
