/*
 * Counts an object once however often the same status is set.
 */
#include "ui/game_pause_object.h"

void GamePauseObject::SetStatus(bool status) {
  if (status == status_) return;
  status_ = status;
  activeObjectsCount += status ? 1 : -1;
}
