#include "engine/platform/PhotoAppShare.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/ShareActionController.h"

#ifndef TG_PHOTO_APP_PACKAGE
#define TG_PHOTO_APP_PACKAGE ""
#endif

namespace tg {

std::string PhotoAppShare::Package() {
    return TG_PHOTO_APP_PACKAGE;
}

void PhotoAppShare::PostToPhotoApp(const std::string& /*message*/, const std::string& imagePath) {
    ShareActionController::SendImage(std::nullopt, std::nullopt, imagePath, Package());
}

bool PhotoAppShare::IsPhotoAppInstalled() {
    // Asking for an app's launch intent needs the platform's package manager, and an answer the
    // bridge's calls do not carry back: a platform without one cannot tell.
    if (Package().empty()) {
        Debug::Log("exception no photo app is named in this build");
        return false;
    }
    if (!NativeBridge::Current().Create("android.content.pm.PackageManager")) {
        Debug::Log("exception this platform has no package manager");
        return false;
    }
    Debug::Log("exception the platform's package manager cannot answer through the bridge");
    return false;
}

}  // namespace tg
