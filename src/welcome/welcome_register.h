#pragma once
// Registers the welcome (WelcomeCards, FirstSwapHand) for templates and scenes. Safe to call
// more than once.
void RegisterWelcome();
