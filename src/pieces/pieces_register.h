#pragma once
// Registers the plain, sugar and stone piece types with their authored fields (and the
// board's types they stand on). Safe to call more than once.
void RegisterPieces();
