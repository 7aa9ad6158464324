#pragma once
// Registers the board's effects (BoardEffects, ComboWords, ChipLooks, BoardDressing) for
// templates and scenes. Safe to call more than once.
void RegisterEffects();
