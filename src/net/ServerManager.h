#pragma once
// ServerManager: the protocol's request queue. One request is in flight at a time; each
// caller hears of its own request before the next one leaves.
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "net/WebProtocolManager.h"

namespace tg {

class ServerManager : public Component {
public:
    // The manager, made on first use on an object kept across scene changes.
    static ServerManager* GetSharedInstance();

    void SetConnectURL(const std::string& url) { _connectUrl = url; }
    const std::string& GetConnectURL() const { return _connectUrl; }
    // Encrypts every request it sends from now on.
    void SetEncrypt(bool encrypt) { _isEncrypt = encrypt; }

    // Queues `request`; it is sent at once when nothing else is waiting.
    void Send(std::shared_ptr<WebProtocol::Request> request,
              WebProtocolManager::ResponseDelegate callback);
    // Queues an authorize request for `uniqueId`.
    void Authorize(const std::string& uniqueId, WebProtocolManager::ResponseDelegate callback);
    // Whether a request is waiting or in flight.
    bool GetIsProtocol() const { return !_protocolQueue.empty(); }
    // Drops the answered head and sends the next one.
    void CallQueueResponse(WebProtocol::Response& res);

    void Awake() override;
    void OnDestroy() override;

private:
    using Entry =
        std::pair<std::shared_ptr<WebProtocol::Request>, WebProtocolManager::ResponseDelegate>;
    // Sends the head of the queue through a new exchange.
    void SendHead();

    static inline ServerManager* _instance = nullptr;
    std::deque<Entry> _protocolQueue;
    std::string _connectUrl;
    bool _isEncrypt = false;
};

}  // namespace tg
