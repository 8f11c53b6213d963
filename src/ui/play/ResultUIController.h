#pragma once
// ResultUIController: the panel that ends a game. The clear form opens when the landmark stands
// (3 seconds after it is built, or on giving up with it on the board); the normal form after
// giving up without it, telling how many tiers were missing. Both offer restart, the world map
// and sharing a picture; a Master clear reached by play offers to keep playing on the board
// instead of restarting.
//
// While it is open the music is ducked for a while, the back key is swallowed, and a drag
// across the screen turns the camera around the board (from 1.6 seconds after opening), with
// the share button fading out of the way while the drag lasts.
#include <string_view>

#include "app/PanelController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/sequence/Sequence.h"

namespace tg {

class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
class Transform;

class ResultUIController : public PanelController {
public:
    // Seconds from opening until the view may be turned.
    static constexpr float kTouchDelay = 1.6f;
    // The music duck: down to kDuckVolume over kDuckFadeSeconds, held kDuckHoldSeconds, then
    // back to full over kRestoreFadeSeconds.
    static constexpr float kDuckVolume = 0.1f;
    static constexpr float kDuckFadeSeconds = 0.3f;
    static constexpr float kDuckHoldSeconds = 9.0f;
    static constexpr float kRestoreFadeSeconds = 0.7f;
    // Scroll units per degree of camera turn, and the largest turn either way.
    static constexpr float kScrollPerDegree = 6.44f;
    static constexpr float kMaxTurnDegrees = 30.0f;
    // How far the content may be dragged each way (a little past the largest turn).
    static constexpr float kScrollRange = 200.0f;

    static inline ResultUIController* _instance = nullptr;

    // Title and explanation, each with a TextLocalizationController on its object.
    Ref<Text> _titleText;
    Ref<Text> _subtitleText;
    Ref<Button> _restartButton;
    Ref<Button> _goToWorldButton;
    // Keeps playing on the same board (only after a Master clear reached by play).
    Ref<Button> _continueButton;
    Ref<Button> _shareButton;
    // Horizontal; dragging its content turns the camera. Off until kTouchDelay after opening.
    Ref<ScrollRect> _scrollView;
    // The scroll view's content; its anchored x drives the camera angle.
    RectTransform* _contents = nullptr;
    Ref<CanvasGroup> _shareButtonCanvasGroup;
    // The scroll view is being dragged.
    bool _isDrag = false;

    // Builds the panel under `canvas` and returns it; it hides itself when it starts.
    static ResultUIController* Create(Transform* canvas);

    // The clear result; `isWithContinue` when the landmark was just built by play.
    void SetOnClearUI(bool isWithContinue);
    // The normal result: given up without the landmark.
    void SetOnUI();
    void CloseUI();
    // Registers itself again, so the back key does nothing while the result is open.
    void BackButtonEvent();
    // Lets the view be turned.
    void SetOnTouch();
    void OnBeginScroll();
    void OnEndScroll();
    // The scroll content moved: the camera follows.
    void OnScrollValueChanged();

    // The four buttons.
    void OnRestartButton();
    void OnGoToWorldButton();
    void OnShareButton();
    void OnContinueButton();

    // The camera turn in degrees for a content position.
    static float CameraAngle(float contentX);
    // The music duck is under way (going down, or held down).
    bool IsBgmDucked() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Title, music duck, sound, the delayed touch and the back key: what both forms share.
    void FillTitle();
    void BeginResult();
    void ShowRestartOrContinue(bool continueShown);
    // Either form of the panel counts as a finished game in the selected country.
    static void ReportGameFinished();
    void SetBadge(std::string_view icon, const Color& color);
    Sequence BgmVolumeSequence(int track);
    Sequence DelaySetOnTouch();
    // Brings ducked music back up now (the panel closes while the game goes on).
    void EndBgmDuck();

    // The music track the duck holds down.
    int _duckedTrack = 0;
    // The round badge's icon: a trophy for a clear, a flag for giving up.
    Ref<Text> _badgeIcon;
};

}  // namespace tg
