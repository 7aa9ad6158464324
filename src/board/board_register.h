#pragma once
// Registers the board's cell and chip types with their authored fields, and
// clears the cell registry when a scene unloads. Safe to call more than once.
void RegisterBoardCore();
