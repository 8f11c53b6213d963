#pragma once
// WebProtocolMessages: the request and response pairs the client sends and reads.
#include <string>

#include "net/WebProtocol.h"

namespace tg::WebProtocol {

namespace ToClient {

// The authorize answer; its headers carry the auth cookie.
class Authorize : public Response {
public:
    static constexpr const char* _cookieWWWResponseHeaderKey = "SET-COOKIE";
    static constexpr const char* _cookieIdentifier = "auth";

    // Empties the cookie store, then keeps the answer's auth cookie part in it.
    void ProcessWWW(const WebRequest& www) override;
    std::string TypeName() const override { return "WebProtocol.ToClient.Authorize"; }
};

// The test answer; nothing to read.
class Test : public Response {
public:
    std::string TypeName() const override { return "WebProtocol.ToClient.Test"; }
};

}  // namespace ToClient

namespace ToServer {

// Authorizes the device and receives the auth cookie.
class Authorize : public Request {
public:
    std::optional<nlohmann::ordered_json> GetRequestData() const override;
    std::unique_ptr<Response> GetResponseInstance() const override {
        return std::make_unique<ToClient::Authorize>();
    }
    std::string TypeName() const override { return "WebProtocol.ToServer.Authorize"; }

    std::string unique_id;
};

// A request with no members, answered once authorized.
class Test : public Request {
public:
    std::unique_ptr<Response> GetResponseInstance() const override {
        return std::make_unique<ToClient::Test>();
    }
    std::string TypeName() const override { return "WebProtocol.ToServer.Test"; }
};

}  // namespace ToServer

}  // namespace tg::WebProtocol
