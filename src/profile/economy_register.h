#pragma once
// Registers the store, item counters and masks, the daily gift and the free booster for
// templates and scenes. Safe to call more than once.
void RegisterEconomy();
