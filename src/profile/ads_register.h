#pragma once
// Registers the advertising components (AdsController with its ids, GetCoinAds) for templates
// and scenes. Safe to call more than once.
void RegisterAds();
