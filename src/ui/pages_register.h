#pragma once
// Registers the interface's page and panel types and their authored fields (with the
// runtime's own types they are authored with). Safe to call more than once.
void RegisterPages();
