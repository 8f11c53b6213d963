#pragma once
// PhotoAppShare: hands a picture straight to one photo app instead of the platform's share
// choice. The game does not use it. The app is named by its package id, a build setting
// (TG_PHOTO_APP_PACKAGE); without one the share goes to the platform's own choice.
#include <string>

namespace tg {

class PhotoAppShare {
public:
    // The package id of the photo app; empty when the build names none.
    static std::string Package();
    // Shares the picture at `imagePath` with that app; `message` is not sent.
    static void PostToPhotoApp(const std::string& message, const std::string& imagePath);
    // Whether the platform can start that app. A platform that cannot tell logs "exception"
    // with the reason and answers false, as the desktop does.
    static bool IsPhotoAppInstalled();
};

}  // namespace tg
