#pragma once
// Registers the swap input and the game camera with their authored fields (the swap
// animation comes with the board core). Safe to call more than once.
void RegisterSwapInput();
