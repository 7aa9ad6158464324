#pragma once
// The interface widgets in one include: canvases, rectangles, images, text, buttons,
// toggles, canvas groups and the event system that clicks them.
#include "engine/ui_canvas.h"
#include "engine/ui_events.h"
#include "engine/ui_graphic.h"
#include "engine/ui_group.h"
#include "engine/ui_rect.h"
#include "engine/ui_selectable.h"

namespace engine {

// Installs the event system after the input step (and the input and drawing modules it
// needs) and registers the widget types. Safe to call more than once.
void RegisterUI();

}  // namespace engine
