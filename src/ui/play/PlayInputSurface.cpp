/*
 * Forwards presses, releases and drags to the live play-scene driver without their event data,
 * looking the driver up each time and ignoring the input when there is none.
 */
#include "ui/play/PlayInputSurface.h"

#include "ui/play/PlaySceneManager.h"

namespace tg {

void PlayInputSurface::OnPointerDown(PointerEventData& /*eventData*/) {
    if (PlaySceneManager* driver = PlaySceneManager::_instance) driver->PointerDown();
}

void PlayInputSurface::OnPointerUp(PointerEventData& /*eventData*/) {
    if (PlaySceneManager* driver = PlaySceneManager::_instance) driver->PointerUp();
}

void PlayInputSurface::OnDrag(PointerEventData& /*eventData*/) {
    if (PlaySceneManager* driver = PlaySceneManager::_instance) driver->OnDrag();
}

}  // namespace tg
