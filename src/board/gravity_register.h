#pragma once
// Registers the generator cell type with its authored fields (the board core registers the
// gravity driver and the teleport). Safe to call more than once.
void RegisterGravity();
