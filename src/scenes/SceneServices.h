#pragma once
// SceneServices: the run-long services every scene of the game starts with.
namespace tg {

// The text tables (the first copy stays, a later one goes), then the application manager,
// which loads the record and the language and registers the music tracks once a run.
void StartSceneServices();

}  // namespace tg
