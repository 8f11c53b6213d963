#pragma once
// PlaySceneManager: runs one game in the play scene. At scene start it builds the 4 x 4 board
// for the selected country, resumes the stored game or deals a new one and starts the
// country's music. While the game runs it turns drags on the input surface (and, for testing,
// the arrow keys) into swipes, carries each swipe through the move, the settle pause and the
// spawn, routes taps on tiles to the hammer and the magic stick, and settles the end of the
// game: a dead end opens the no-more-move choices, the landmark records the country's progress
// and plays the win sequence that ends in the result panel.
//
// Input switch: off from the start of a swipe until its spawn step and win test are done, for
// the whole win sequence, and for half a second after the broom, so at most one pointer swipe
// is ever under way. The item buttons and the pause panel wait for it too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/sequence/Sequence.h"
#include "model/Direction.h"

namespace tg {

class BlockController;
class PlayBoardController;
class TileController;

class PlaySceneManager : public Component {
public:
    using Direction = tg::Direction;

    // Pixels a press must travel before its drag becomes a swipe.
    static constexpr float kSwipeDistance = 50.0f;
    // Seconds from the landmark to the result panel.
    static constexpr float kZoomOutDelay = 3.0f;
    // Seconds the magic stick's effect plays before the raised building shows.
    static constexpr float kMagicStickDelay = 0.5f;
    // The name of the swipe's timed sequence (automation waits for it to end).
    static inline const std::string kSwipeSequenceName = "ProcessSwipeSequence";
    static inline const std::string kMagicStickSequenceName = "MagicStickDelay";

    // The live driver.
    static inline PlaySceneManager* _instance = nullptr;
    // The keys that help testing (arrows past the input switch, E, and the HUD's Z and X) work;
    // set from the command line. Off, the arrows are the player's swipes.
    static inline bool _testingKeys = false;

    // Scene layout: the camera through which taps on tiles are cast (the main camera when
    // left unset).
    Ref<Camera> _mainCam;
    // Pointer position (screen pixels) when the current press began, and at its last drag.
    Vec3 _startPos{0.0f};
    Vec3 _oldPos{0.0f};
    // Swipes are accepted.
    bool _isInputEnable = true;
    // A press began while input was accepted and has not made a swipe yet.
    bool _isSwipeStart = false;
    // The magic stick, or the hammer, waits for its target tile.
    bool _isEvolveMode = false;
    bool _isDestroyMode = false;
    // The tile under the last press in a targeting mode, and whether that press hit anything.
    TileController* _touchedTile = nullptr;
    bool _skillModeTouchDown = false;
    // The landmark stands and its win sequence has played (or is not to play again).
    bool _isZoomIn = false;
    // The frame Start ran in (-1 before).
    long long _startFrame = -1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // True until a freshly loaded game has drawn its first frame and opened what it opens by
    // itself (the first game's guide, a start gift): the pause waits for them, or both would
    // open together.
    bool IsOpening() const;

    // The input surface's press, release and drag.
    void PointerDown();
    void PointerUp();
    void OnDrag();

    // Takes input away and carries out one swipe.
    void ProcessSwipe(Direction dir);
    void SetOnOffInput(bool enabled) { _isInputEnable = enabled; }
    // The targeting modes of the magic stick and the hammer; both end any press in progress.
    void SetOnOffEvolveMode(bool isEvolveMode);
    void SetOnOffDestroyMode(bool isDestroyMode);
    // Win test and win handling; switches input back on when the game goes on.
    void CheckGameClear();
    // Prepares the item buttons and the per-game flags for the game now on the board.
    void RegenerateGame();
    // Sets the HUD's four item buttons from the board's tests: the one refresh after every
    // swipe, item and undo.
    void SetItemButtons();

    // The targeted items on the block of `tile`. Each takes one from the stock, saves the
    // record and returns true, or does nothing and returns false (an empty tile, an invalid
    // target, or no stock left).
    bool ApplyTierUpItem(TileController* tile);
    bool ApplyCleanerItem(TileController* tile);

    // The camera taps are cast through.
    Camera* PlayCamera() const;
    // The board direction of a drag movement on screen; None when it lies on an axis.
    static Direction SwipeDirection(const Vec3& movement);

private:
    // Lets the board tell the driver and the HUD what changed.
    static void ConnectBoard(PlayBoardController& board);
    Sequence ProcessSwipeSequence(Direction dir);
    Sequence MissionReport();
    Sequence TutorialDelay();
    Sequence StartAdDelay(int foundTier);
    Sequence SetBgmVolumeSequence(int track);
    Sequence ZoomOutDelay();
    Sequence MagicStickDelay(Ref<BlockController> block);

    // Targeting taps and the keys, once per frame; true when a tap applied an item.
    bool UpdateTargetingTap();
    void UpdateTestingKeys();
    // The arrows as the player's swipes: they obey the input switch as a drag does.
    void UpdateArrowKeys();
    // The tile under the pointer through the play camera, or null; `hitAnything` says
    // whether the ray hit any object.
    TileController* TileUnderPointer(bool& hitAnything) const;
    // Whether the pointer is over an interface element other than the input surface (a
    // button or a panel), which then has the tap.
    static bool PointerOverOtherInterface();
    // The country's progress after a win.
    void RecordClear();

    bool _loggedNoCamera = false;
};

}  // namespace tg
