#pragma once
// Registers the blockers that stand in cells (Block, Branch, Chest) with their authored
// fields, and the board and effect types their templates are made of. Safe to call again.
void RegisterCellBlockers();
