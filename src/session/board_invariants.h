#pragma once
// What must hold of the board between two frames, whatever is happening on it. A break
// here is a bookkeeping fault that would show up much later as a stuck or crashing play,
// so the headless player, the bot and the tests look after every frame.
#include <string>

// The first broken rule as one line (naming the cell or chip), or empty when all hold:
// - every chip a cell's holder owns is owned by that holder alone and names it as its
//   parentCell, and every chip naming a holder is owned by it;
// - Field.chips holds, for every cell, the id of the chip its holder owns, -1 for none;
// - the session's animate and matching counts are not negative;
// - no holder owns a chip that has been removed or is being removed;
// - once the board is still (`still`: the caller's judgement), every chip object on the
//   board belongs to a cell;
// - every change of a cell's chip, or of that chip's colour or state, was marked for the
//   match board (BoardChanges).
// Nothing is checked while no board is built.
std::string CheckBoardInvariants(bool still);
