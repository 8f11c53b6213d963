/*
 * Sends protocol requests strictly one at a time, in the order they were queued. The head of the
 * queue is the request in flight and stays there until it is answered; its wrapped callback then
 * runs the caller's part, removes it and sends the next. Awake also brings up the connectivity
 * checker.
 */
#include "net/ServerManager.h"

#include "net/InternetChecker.h"
#include "net/WebProtocolMessages.h"

namespace tg {

ServerManager* ServerManager::GetSharedInstance() {
    if (!_instance) {
        auto* go = GameObject::Create("ServerManager");
        DontDestroyOnLoad(go);
        go->AddComponent<ServerManager>();
    }
    return _instance;
}

void ServerManager::Awake() {
    if (_instance && _instance != this) {
        Destroy(this);
        return;
    }
    _instance = this;
    InternetChecker::GetSharedInstance();
}

void ServerManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ServerManager::Send(std::shared_ptr<WebProtocol::Request> request,
                         WebProtocolManager::ResponseDelegate callback) {
    auto chained = [this, callback = std::move(callback)](WebProtocol::Response& res) {
        // The caller's callback runs while its request is still at the head. A Send made from
        // inside it therefore only queues, and CallQueueResponse sends it in turn.
        if (callback) callback(res);
        CallQueueResponse(res);
    };
    _protocolQueue.emplace_back(std::move(request), std::move(chained));
    // A size of one means the queue was idle; otherwise the pending answer will start this request
    // later.
    if (_protocolQueue.size() == 1) SendHead();
}

void ServerManager::Authorize(const std::string& uniqueId,
                              WebProtocolManager::ResponseDelegate callback) {
    auto request = std::make_shared<WebProtocol::ToServer::Authorize>();
    request->unique_id = uniqueId;
    Send(std::move(request), std::move(callback));
}

void ServerManager::CallQueueResponse(WebProtocol::Response& /*res*/) {
    if (!_protocolQueue.empty()) _protocolQueue.pop_front();
    if (!_protocolQueue.empty()) SendHead();
}

void ServerManager::SendHead() {
    auto& [request, callback] = _protocolQueue.front();
    WebProtocolManager* manager = WebProtocolManager::Instance();
    manager->SetEncrypt(_isEncrypt);
    // A request without data is answered as a failure, so the queue still moves on.
    if (!manager->SendRequest(_connectUrl, request, callback)) {
        WebProtocol::Response failed;
        failed.code = -1;
        failed.message = "request has no data";
        // Delivering the answer pops the head, and with it the callback that `callback` refers to,
        // so a copy is run instead.
        auto deliver = callback;
        deliver(failed);
    }
}

}  // namespace tg
