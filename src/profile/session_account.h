#pragma once
// The player's account as the session sees it (session/player_account.h), over
// ProfileAssistant::main() and the full-screen advertisements. Installed when the profile's
// service wakes.
void InstallSessionAccount();
