#pragma once
// Marks the lock picture of a level button; it has no behaviour of its own.
#include "engine/component.h"

class LevelButtonLocker : public engine::Component {};
