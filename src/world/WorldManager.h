#pragma once
// WorldManager: the world scene's manager. It opens the scene (the logo on the first entry of a
// run, the opening sequence on a return from a game), slides the world so one country sits in
// the middle, moves the camera between its poses, and plays the clear sequence after a
// first-time win.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

class Camera;
class CountryController;

class WorldManager : public Component {
public:
    using Country = tg::Country;
    using DifficultyState = Enums::DifficultyState;

    // Where the world starts heading: Egypt in the middle.
    static inline const Vec3 kStartTargetPos{80, 0, -10};
    // How far behind a country's island the difficulty camera stands.
    static constexpr float kDifficultyCameraBack = 19.84f;
    // Sideways offset of the difficulty camera toward the left or right landmark.
    static constexpr float kDifficultyCameraSide = 0.8f;

    // The live manager of the world scene.
    static inline WorldManager* _instance = nullptr;

    // The islands, by country.
    std::array<CountryController*, 3> _country{};
    // Parent of every island: moving it slides the world sideways.
    Transform* _worldAnchor = nullptr;
    // Where the anchor is heading.
    Vec3 _targetPos = kStartTargetPos;
    // The scene's main camera.
    Camera* _mainCam = nullptr;
    // Camera poses: the ordinary view, where a return from a game starts, the credits, and
    // the height and rotation of the difficulty view.
    Transform* _mainCamIdleTransform = nullptr;
    Transform* _camActionStartTransform = nullptr;
    Transform* _mainCamCreditTransform = nullptr;
    Transform* _difficultySelectTransform = nullptr;

    // Selects the country and slides the world to centre it.
    void SetFocusingCountry(Country country);
    // The island nearest the middle of the screen.
    int GetNearestCountry() const;
    void AddTargetPosX(float posX);
    // The camera moves: the world view, the credits, one difficulty's landmark.
    void WorldStartCameraAction(float duration, Ease tweenType);
    void WorldCreditCameraAction();
    void SetDifficultyCameraAction(Country country, DifficultyState difficulty, float duration);
    // Sideways offset of the difficulty camera for a difficulty.
    static float DifficultyCameraOffset(DifficultyState difficulty);
    // The two ways the world view opens.
    void PlayClearAction(float duration);
    void PlayNoneClearAction(float duration, Ease tweenType);
    // Marks the run as started and plays the logo.
    void PlayFirstLanchingAction();
    // First use: the login screen, whose choice starts the intro (the intro at once when the
    // scene has no login screen).
    void OpenLogInScreen();
    // A later start of a signed-in player signs in again; the answer is logged, and once signed
    // in the backup is joined in.
    static void AuthenticateAgain();
    // Progress joined in from the backup, shown: the landmarks and the country's count.
    void ShowJoinedProgress();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Sequence ClearActionSequence(float duration);
    Sequence NoneClearActionSequence(float duration, Ease tweenType);
    // Moves the camera to a pose over `duration` with `ease`.
    void MoveCamera(const Vec3& position, const Vec3& euler, float duration, Ease ease);
    // The continue question, when an interrupted game is stored.
    static void OfferContinue();
};

}  // namespace tg
