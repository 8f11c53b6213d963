#pragma once
// WebProtocolManager: one protocol exchange - posts the request as the form field "request",
// waits up to 5 s of frame time, turns the answer into the request's response and hands it to
// the callback, then removes its object. Each exchange uses a new one.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"
#include "net/WebProtocol.h"

namespace tg {

class WebProtocolManager : public Component {
public:
    // Called with the response of the exchange.
    using ResponseDelegate = std::function<void(WebProtocol::Response&)>;

    // A new manager on a new object kept across scene changes.
    static WebProtocolManager* Instance();

    void SetHostname(const std::string& hostname) { _hostname = hostname; }
    // Sends to the hostname set before; false, sending nothing, when there is none.
    bool SendRequest(std::shared_ptr<WebProtocol::Request> request,
                     ResponseDelegate responseDelegate);
    // Starts the exchange; false (and the manager goes) when the request has no data.
    bool SendRequest(const std::string& hostname, std::shared_ptr<WebProtocol::Request> request,
                     ResponseDelegate responseDelegate);
    // Removes the manager's object.
    void Close();

    // Encrypts the request and decrypts the answer.
    void SetEncrypt(bool encrypt) { _isEncrypt = encrypt; }

    // The response to `request` from the exchange `www`: a failure, a time-out while it is
    // still running, or its answer's envelope.
    static std::unique_ptr<WebProtocol::Response> Preprocess(const WebProtocol::Request& request,
                                                             const WebRequest& www, bool encrypt);

    static constexpr float _timeout = 5.0f;

private:
    // Posts the form and waits for the answer, then delivers it.
    Sequence Exchange(std::string form);

    ResponseDelegate _responseDelegate;
    std::shared_ptr<WebProtocol::Request> _request;
    bool _isEncrypt = false;
    std::string _hostname;
};

}  // namespace tg
