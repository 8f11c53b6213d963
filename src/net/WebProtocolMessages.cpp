/*
 * Fills the authorize request with the device's details and moves the auth cookie from its answer
 * into the shared store, from which later exchanges take their headers.
 */
#include "net/WebProtocolMessages.h"

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/DeviceInfo.h"
#include "net/AuthCookiePart.h"
#include "net/Cookie.h"

namespace tg::WebProtocol {

std::optional<nlohmann::ordered_json> ToServer::Authorize::GetRequestData() const {
    // The members keep this order in the sent text, with "api" added after them.
    return nlohmann::ordered_json{{"unique_id", unique_id},
                                  {"os", DeviceInfo::operatingSystem()},
                                  {"device_model", DeviceInfo::deviceModel()},
                                  {"device_name", DeviceInfo::deviceName()}};
}

void ToClient::Authorize::ProcessWWW(const WebRequest& www) {
    Cookie& cookie = Cookie::GetSharedInstance();
    // Clearing first means an answer without the cookie leaves the store empty, not holding an old
    // one.
    cookie.ClearCookie();
    // An absent header and an empty one read the same through the transport.
    std::string value = www.GetResponseHeader(_cookieWWWResponseHeaderKey);
    if (value.empty()) {
        Debug::LogError("don't recevied cookie");
        return;
    }
    if (auto part = AuthCookiePart(value, _cookieIdentifier)) cookie.SetCookie(*part);
}

}  // namespace tg::WebProtocol
