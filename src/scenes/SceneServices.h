#pragma once
// SceneServices: the run-long services every scene of the game starts with.
namespace tg {

class Transform;

// The text tables (the first copy stays, a later one goes), then the application manager,
// which loads the record and the language and registers the music tracks once a run.
void StartSceneServices();
// Points the mission logic's hooks at the live screens of whichever scene runs.
void ConnectMissionScreens();
// The mission list among a scene's panels, and the completion toast on its own canvas of
// `toastSortingOrder`, whose gift flies to `giftTarget`.
void BuildMissionScreens(Transform* panels, int toastSortingOrder, Transform* giftTarget);

}  // namespace tg
