#pragma once
// The blockers' steps of building a board (board/field_steps.h): blocks, weed, branches and
// chests over the cells, wood, gold and jelly under them. Installed with the blockers' types.
void InstallBlockerSteps();
