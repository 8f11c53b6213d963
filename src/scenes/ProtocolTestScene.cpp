/*
 * Lays out a page of request buttons above a text read-out and wires them to the shared
 * ServerManager. When the page starts it points the manager at the configured endpoint; a button
 * then sends its request, and the answer comes back through a callback to Report, which logs it
 * and shows it. The grid position is worked out by a separate function that needs no scene.
 */
#include "scenes/ProtocolTestScene.h"

#include <algorithm>

#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/ProtocolSettings.h"
#include "net/ServerManager.h"
#include "net/WebProtocolMessages.h"

namespace tg {

namespace {

constexpr Vec2 kButtonSize{240, 120};
constexpr Vec2 kOrigin{10, 10};
constexpr Vec2 kGap{10, 30};

// The page: shows what the last answer said.
class ProtocolTestPage : public Component {
public:
    void Start() override {
        const ProtocolSettings& settings = ProtocolSettings::Current();
        ServerManager* server = ServerManager::GetSharedInstance();
        server->SetConnectURL(settings.endpoint);
        server->SetEncrypt(settings.encrypt());
        Show("endpoint " + settings.endpoint + (settings.encrypt() ? " (encrypted)" : ""));
    }
    // Writes the response to the log and the read-out.
    void Report(const std::string& what, const WebProtocol::Response& res) {
        std::string line = what + ": code " + std::to_string(res.code) +
                           (res.message.empty() ? "" : " - " + res.message);
        Debug::Log("[[ProtocolTest]] " + line);
        Show(line);
    }
    void Show(const std::string& text) {
        if (readout) readout->SetText(text);
    }

    // Null until the builder has made the label at its very end; Show does nothing before that.
    Text* readout = nullptr;
};

}  // namespace

// The last button in a row needs no gap after it, so one gap is added to the width before dividing
// by 250, the button plus its gap. A width of 720 gives 2 per row, so index 3 lands in row 1,
// column 1, at (260, 160). At least one per row is kept, which avoids dividing by zero on a narrow
// page.
Vec2 ProtocolTestButtonCorner(int index, float width) {
    const int perRow =
        std::max(1, static_cast<int>((width - kOrigin.x + kGap.x) / (kButtonSize.x + kGap.x)));
    const int row = index / perRow;
    const int column = index % perRow;
    return {kOrigin.x + column * (kButtonSize.x + kGap.x),
            kOrigin.y + row * (kButtonSize.y + kGap.y)};
}

void BuildProtocolTestScene() {
    using namespace UiKit;
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor({0.16f, 0.18f, 0.2f, 1});
    GameObject* canvas = MakeCanvas("ProtocolTestUI", 0);
    auto* page = canvas->AddComponent<ProtocolTestPage>();

    // One row here makes one button: its place in the table is its grid index, and the read-out
    // moves down by itself when a new row of buttons starts.
    struct Entry {
        const char* label;
        std::function<void()> action;
    };
    const Entry entries[] = {
        {"Authorize",
         [page] {
             ServerManager::GetSharedInstance()->Authorize(
                 DeviceInfo::deviceUniqueIdentifier(),
                 [page](WebProtocol::Response& res) { page->Report("authorize", res); });
         }},
        {"Test",
         [page] {
             ServerManager::GetSharedInstance()->Send(
                 std::make_shared<WebProtocol::ToServer::Test>(),
                 [page](WebProtocol::Response& res) { page->Report("test", res); });
         }},
    };
    const float width = RectTransform::kReferenceWidth;
    int index = 0;
    Vec2 below{0, 0};
    for (const Entry& entry : entries) {
        Button* button = MakeButton(canvas->transform(), std::string(entry.label) + "Button",
                                    entry.label, {0, 0}, kButtonSize);
        Vec2 corner = ProtocolTestButtonCorner(index++, width);
        // Top-left anchoring: layout y grows downwards, the canvas's upwards.
        Place(button->gameObject(), {0, 1}, {0, 1}, {corner.x, -corner.y}, kButtonSize, {0, 1});
        button->AddListener(entry.action);
        // Tracks the lowest button edge plus a gap: 10 + 120 + 30 = 160 with one row of buttons,
        // 310 with two.
        below.y = std::max(below.y, corner.y + kButtonSize.y + kGap.y);
    }
    page->readout = MakeLabel(canvas->transform(), "Readout", "", {0, 0}, {width - 20, 200}, 28,
                              kWhite, TextAnchor::UpperLeft);
    // Negated like the button corners; the 20 taken off the width leaves 10 units free on each
    // side.
    Place(page->readout->gameObject(), {0, 1}, {0, 1}, {kOrigin.x, -below.y}, {width - 20, 200},
          {0, 1});
}

}  // namespace tg
