/*
 * Runs the gameplay's registration calls one after another in a fixed order. Nothing is passed
 * between them or checked, and no flag tells a first run from a repeat, so calling this again is
 * harmless only while each registration can itself be repeated. A new area needs its header above
 * and its call in the list.
 */
#include "game/gameplay_setup.h"

#include "blockers/cell_blockers_register.h"
#include "blockers/underlays_register.h"
#include "board/board_register.h"
#include "board/field_register.h"
#include "board/gravity_register.h"
#include "board/swap_register.h"
#include "boosters/boosters_register.h"
#include "effects/effects_register.h"
#include "map/map_register.h"
#include "pieces/pieces_register.h"
#include "profile/ads_register.h"
#include "profile/economy_register.h"
#include "profile/profile_register.h"
#include "services/audio_content.h"
#include "session/session_register.h"
#include "ui/labels_register.h"
#include "ui/pages_register.h"
#include "ui/session_display_register.h"
#include "ui/start_register.h"
#include "welcome/welcome_register.h"

void RegisterGameplay() {
  RegisterBoardCore();
  RegisterFieldConstruction();
  RegisterGravity();
  RegisterCellBlockers();
  RegisterUnderlaysAndWeed();
  RegisterSession();
  RegisterSwapInput();
  RegisterPieces();
  RegisterAudioContent();
  RegisterPages();
  RegisterProfile();
  RegisterAds();
  RegisterStartScreen();
  RegisterSessionDisplay();
  RegisterMap();
  RegisterEconomy();
  RegisterLabels();
  RegisterBoosters();
  RegisterEffects();
  RegisterWelcome();
}
