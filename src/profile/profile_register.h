#pragma once
// Registers the profile's component types for templates and scenes. Safe to call more than once.
void RegisterProfile();
