#pragma once
// Registers the session's own interface types (and the board core they stand on). Safe to
// call more than once.
void RegisterSession();
