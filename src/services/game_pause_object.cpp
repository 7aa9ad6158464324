/*
 * Keeps shared counts of active overlays, changing them only when a status really flips.
 */
#include "services/game_pause_object.h"

void GamePauseObject::SetStatus(bool status) {
  if (status == status_) return;
  status_ = status;
  const int step = status ? 1 : -1;
  activeObjectsCount() += step;
  if (freezesPlay) freezingCount() += step;
}
