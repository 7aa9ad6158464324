#pragma once
// Registers the session, its catalogue records and its interface types (and the board core
// they stand on), and installs the goal valuation of the live board. Safe to call more
// than once.
void RegisterSession();
