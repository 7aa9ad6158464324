#pragma once
// Registers the labels with placeholders. Safe to call more than once.
void RegisterLabels();
