#pragma once
// ShareActionController: hands a text or a picture file to the platform's share sheet through
// the native bridge, as a share intent.
#include <optional>
#include <string>

namespace tg {

class ShareActionController {
public:
    // Shares the image at `filePath` with a title and a text; a missing file is logged and the
    // share goes out without the image.
    static void ShareActionWithScreenShot(const std::string& titleText, const std::string& linkUrl,
                                          const std::string& filePath);
    // Shares a plain text.
    static void ShareAction(const std::string& titleText, const std::string& linkUrl);
    // The image share itself: a title and a text when given, the file when it exists, and the
    // app to hand it to (empty: the platform's own choice).
    static void SendImage(const std::optional<std::string>& titleText,
                          const std::optional<std::string>& linkUrl, const std::string& filePath,
                          const std::string& package);
};

}  // namespace tg
