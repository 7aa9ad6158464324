/*
 * Gathers the registration of the board, pieces, audio, pages, profile, ads and displays behind
 * one call, so a caller needs none of their headers.
 */
#include "session/gameplay_setup.h"

#include "board/board_register.h"
#include "board/swap_register.h"
#include "pieces/pieces_register.h"
#include "profile/ads_register.h"
#include "profile/profile_register.h"
#include "ui/audio_content.h"
#include "ui/pages_register.h"
#include "ui/session_display_register.h"
#include "ui/start_register.h"

// Keeps no record of having run: a second call repeats all nine registrations in the same order.
void RegisterGameplay() {
  RegisterBoardCore();
  RegisterSwapInput();
  RegisterPieces();
  RegisterAudioContent();
  RegisterPages();
  RegisterProfile();
  RegisterAds();
  RegisterStartScreen();
  RegisterSessionDisplay();
}
