#pragma once
// Registers the in-level and pre-level boosters for templates and scenes. Safe to call more
// than once.
void RegisterBoosters();
