/*
 * Both kinds of share create an intent object through the native bridge, fill it with named calls
 * and end with startActivity. Pictures go through SendImage, while ShareAction builds its text
 * intent separately. Nothing is kept between calls, and the caller gets no result: without an
 * intent object a share returns silently.
 */
#include "engine/platform/ShareActionController.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/DesktopShareReceiver.h"
#include "engine/platform/NativeBridge.h"

namespace tg {

void ShareActionController::ShareActionWithScreenShot(const std::string& titleText,
                                                      const std::string& linkUrl,
                                                      const std::string& filePath) {
    // Both optionals are filled here, so the title and text extras are put even when the strings
    // are empty; only a nullopt leaves one out.
    SendImage(titleText, linkUrl, filePath, "");
}

void ShareActionController::SendImage(const std::optional<std::string>& titleText,
                                      const std::optional<std::string>& linkUrl,
                                      const std::string& filePath, const std::string& package) {
    auto intent = NativeBridge::Current().Create(DesktopShareReceiver::kClassName);
    if (!intent) return;
    intent->Call("setAction", {std::string(DesktopShareReceiver::kActionSend)});
    intent->Call("setType", {std::string("image/*")});
    if (!package.empty()) intent->Call("setPackage", {package});
    if (titleText)
        intent->Call("putExtra", {std::string(DesktopShareReceiver::kExtraTitle), *titleText});
    if (linkUrl)
        intent->Call("putExtra", {std::string(DesktopShareReceiver::kExtraText), *linkUrl});
    // With an error_code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    const bool exists = std::filesystem::exists(filePath, error);
    Debug::Log(std::string("File exist : ") + (exists ? "True" : "False"));
    if (exists)
        intent->Call("putExtra", {std::string(DesktopShareReceiver::kExtraStream), filePath});
    intent->Call("startActivity", {});
}

void ShareActionController::ShareAction(const std::string& titleText, const std::string& linkUrl) {
    auto intent = NativeBridge::Current().Create(DesktopShareReceiver::kClassName);
    if (!intent) return;
    intent->Call("setAction", {std::string(DesktopShareReceiver::kActionSend)});
    intent->Call("setType", {std::string("text/plain")});
    // The title goes out as the subject here, not under kExtraTitle as in SendImage.
    intent->Call("putExtra", {std::string(DesktopShareReceiver::kExtraSubject), titleText});
    intent->Call("putExtra", {std::string(DesktopShareReceiver::kExtraText), linkUrl});
    intent->Call("startActivity", {});
}

}  // namespace tg
