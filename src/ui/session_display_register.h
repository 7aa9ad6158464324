#pragma once
// Registers the in-level display types (score bar and its marks, score counter, star
// pictures, goal text, colour counters, goal and limit masks, score bubble) with their
// authored fields, and the goal, limit and star names they are authored with. Safe to call
// more than once.
void RegisterSessionDisplay();
