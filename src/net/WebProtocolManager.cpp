/*
 * Runs one exchange as a coroutine spread over frames. SendRequest stores the target, request and
 * delegate in members, builds the JSON text and starts Exchange, which polls the transport until
 * it finishes or time runs out. Preprocess then turns either outcome into a response, so the
 * delegate hears of failures the same way as of answers, through the response's code.
 */
#include "net/WebProtocolManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "net/Cookie.h"
#include "net/Encoder.h"
#include "net/ResponseEnvelope.h"

namespace tg {

namespace {

// A received body in a log line is cut here; the rest says nothing more.
constexpr std::size_t kLoggedBody = 1000;

}  // namespace

WebProtocolManager* WebProtocolManager::Instance() {
    auto* go = GameObject::Create("WebProtocolManager");
    DontDestroyOnLoad(go);
    return go->AddComponent<WebProtocolManager>();
}

bool WebProtocolManager::SendRequest(std::shared_ptr<WebProtocol::Request> request,
                                     ResponseDelegate responseDelegate) {
    if (_hostname.empty()) return false;
    return SendRequest(_hostname, std::move(request), std::move(responseDelegate));
}

bool WebProtocolManager::SendRequest(const std::string& hostname,
                                     std::shared_ptr<WebProtocol::Request> request,
                                     ResponseDelegate responseDelegate) {
    _hostname = hostname;
    _request = std::move(request);
    _responseDelegate = std::move(responseDelegate);
    std::optional<nlohmann::ordered_json> data;
    if (_request) data = _request->GetRequestData();
    // A null request and one without data both end here; the delegate is not called, so the caller
    // learns of it from the result alone.
    if (!data) {
        Close();
        return false;
    }
    (*data)["api"] = WebProtocol::ApiName(_request->TypeName());
    std::string text = data->dump();
    // Encryption comes after the "api" member is added, so the name travels inside the encrypted
    // text.
    if (_isEncrypt) text = Encoder::AES_encrypt(text);
    StartSequence("Exchange", Exchange(std::move(text)));
    return true;
}

void WebProtocolManager::Close() {
    Destroy(gameObject());
}

Sequence WebProtocolManager::Exchange(std::string form) {
    auto www = WebRequest::PostForm(_hostname, "request", form);
    // Cookies stored by an earlier authorize answer go out with this request.
    for (const auto& [name, value] : Cookie::GetSharedInstance().GetCookie()) {
        www->SetRequestHeader(name, value);
    }
    www->Send();
    float waited = 0.0f;
    // Time is added once a frame, so the wait can overrun by part of a frame.
    while (!www->isDone() && waited < _timeout) {
        co_await NextFrame();
        waited += Time::deltaTime();
    }
    // A late answer must not arrive after the time-out was reported.
    auto response = Preprocess(*_request, *www, _isEncrypt);
    // The abort follows Preprocess, which tells a time-out by the exchange still running.
    if (!www->isDone()) www->Abort();
    if (_responseDelegate) {
        // The response belongs to this coroutine; a delegate must copy what it wants to keep after
        // returning.
        _responseDelegate(*response);
    } else {
        Debug::LogError("response delegate is null");
    }
    Close();
}

std::unique_ptr<WebProtocol::Response> WebProtocolManager::Preprocess(
    const WebProtocol::Request& request, const WebRequest& www, bool encrypt) {
    std::unique_ptr<WebProtocol::Response> response = request.GetResponseInstance();
    // The base request makes no response, so a plain one carries the code and message instead.
    if (!response) response = std::make_unique<WebProtocol::Response>();
    if (www.isDone() && !www.error().empty()) {
        response->code = -1;
        response->message = www.error();
        return response;
    }
    if (!www.isDone()) {
        response->code = -1;
        response->message = "request time out";
        return response;
    }
    std::string body = www.downloadText();
    if (encrypt) body = Encoder::AES_decrypt(body);
    Debug::Log("[[ProcessResponse]] ( " + response->TypeName() +
               " ) received! : " + body.substr(0, kLoggedBody));
    auto envelope = ResponseEnvelope::Parse(body);
    if (!envelope) {
        response->code = -1;
        response->message = "invalid response data";
        return response;
    }
    // Headers are processed before the code is looked at, so an answer with a server error still
    // reaches ProcessWWW.
    if (request.isReceivedCookie) response->ProcessWWW(www);
    response->code = envelope->code;
    if (response->code == 0) {
        response->ProcessResponse(envelope->data.is_object() ? &envelope->data : nullptr);
        return response;
    }
    // A string is taken as it is, since dump() would add quotes and escapes.
    const std::string data =
        envelope->data.is_string() ? envelope->data.get<std::string>() : envelope->data.dump();
    Debug::Log("[[ProcessResponse]] protocol error message : " + data.substr(0, kLoggedBody));
    return response;
}

}  // namespace tg
