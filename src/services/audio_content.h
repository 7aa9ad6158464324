#pragma once
// Registers the sound service, the template catalogue and their small presentation
// components for templates and scenes. Safe to call more than once.
void RegisterAudioContent();
