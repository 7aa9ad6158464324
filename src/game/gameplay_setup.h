#pragma once
// Registers every gameplay component type (and, through them, the runtime's), in one call
// for the game, the headless tools and the tests. Safe to call again.
void RegisterGameplay();
