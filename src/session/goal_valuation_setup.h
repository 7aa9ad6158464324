#pragma once
// Installs the board's goal valuation of the live board (board/goal_valuation.h): a chip's
// worth for the goal of the level in play, read off its cell and the cells beside it.
void InstallLiveGoalValuation();
