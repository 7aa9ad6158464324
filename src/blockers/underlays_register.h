#pragma once
// Registers jelly, wood, weed and gold with their authored fields (and the board and
// presentation types their templates use), and empties their registries when a scene
// unloads. Safe to call more than once.
void RegisterUnderlaysAndWeed();
