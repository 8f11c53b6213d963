#pragma once
// ShareUIController: the share panel over the result. Opening it photographs the game view (a
// strip from the bottom of the screen, the "polaroid") and shows it in a frame; its share
// button photographs the framed picture as the panel shows it and hands the file to the
// platform's share. Each picture is written over the last at "/TempScreenShot.png" in the cache
// folder (a working copy: the shared one goes to the pictures folder), as a 24-bit RGB PNG.
#include <string>

#include "app/PanelController.h"
#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace tg {

class Button;
class Camera;
class RawImage;
class RectTransform;
class Text;
class Texture2D;

class ShareUIController : public PanelController {
public:
    static inline ShareUIController* _instance = nullptr;

    static constexpr const char* kFileName = "/TempScreenShot.png";
    static constexpr const char* kPolaroidSequence = "PolaroidSnapshot";
    static constexpr const char* kPictureSequence = "PictureSnapshot";

    Ref<Button> _closeButton;
    // The share button.
    Ref<Button> _instaButton;
    // The framed picture; shows the polaroid.
    RawImage* _rawImage = nullptr;
    // The frame's caption: the country and difficulty played.
    Text* _captionText = nullptr;
    // The canvas the panel lies on: its rectangle turns canvas units into pixels.
    RectTransform* _canvas = nullptr;
    // The game view the polaroid is taken from.
    Camera* _mainCamera = nullptr;
    // The cache folder followed by kFileName, set when the panel is made.
    std::string _screenShotPath;

    // Opens the panel and takes the polaroid at the end of this frame.
    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    // The share button: the framed picture at the end of this frame, then the share.
    void OnShareButton();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the panel under `canvas` (the root of a screen-filling canvas); the polaroid is
    // taken through `mainCamera`. It hides itself when it starts.
    static ShareUIController* Create(Transform* canvas, Camera* mainCamera);

private:
    Sequence PolaroidSnapshot();
    Sequence PictureSnapshot();
    // Writes the picture file; false (logged) when it cannot.
    bool WritePicture(const Texture2D& picture);
};

}  // namespace tg
