#pragma once
// Builds what a frame shows from the scene: the world through the main camera (sprites,
// lines, particles and world canvases by sorting layer, order in layer, then creation), then
// every screen canvas by sort order; a canvas's graphics go depth first. Screen canvases of
// an order below 0 are backdrops, drawn behind the world. A running Shake moves the world's
// picture, all but its steady renderers. Inactive objects and disabled components draw
// nothing; the clear colour is the main camera's background.
#include "engine/draw_list.h"

namespace engine {

void RenderFrame(DrawList& out);

// Installs the render phase hook (filling DrawList::Current()) and registers the world
// drawing components. Safe to call more than once.
void RegisterDrawing();

// Headless players with nothing to show switch the render phase off (it is on until then);
// the draw list then stays as it was.
void SetRenderingEnabled(bool enabled);
// Whether frames are drawn: what only shows (effects and their sounds) is left
// out of a run that draws nothing, so it cannot change what such a run does.
bool RenderingEnabled();

}  // namespace engine
