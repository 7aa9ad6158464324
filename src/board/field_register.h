#pragma once
// Registers what board construction needs beyond the board core (and the core itself):
// the level preview. Safe to call more than once.
void RegisterFieldConstruction();
