#pragma once
// DeviceCommands: script commands that play the desktop's other devices through the same
// translation a real one goes through (SdlInput): a game controller's buttons and left stick,
// a finger on a touch screen (with the mouse twin SDL makes of it), and resizing the window.
namespace tg {

class DeviceCommands {
public:
    // Adds `pad`, `finger` and `resize` to the script commands.
    static void Register();
};

}  // namespace tg
