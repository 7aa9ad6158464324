#pragma once
// Registers the start screen and the prompt types (InitController, ServiceAssistant and its
// prompt buttons, FieldBackground) for templates and scenes. Safe to call more than once.
void RegisterStartScreen();
