#pragma once
// Registers every piece type, the lightning bolt and the mix effects with their authored
// fields (and the board's types they stand on). Safe to call more than once.
void RegisterPieces();
