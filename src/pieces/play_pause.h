#pragma once
// The colour bomb and the colour-bomb mixes pause play (PlayState::isPlaying) while
// their bolts work. The pause is given back once: by the piece when it is done, or when the
// piece goes mid-work while its board is still on. A board that went meanwhile (the level
// ended, restarted or was quit) is left to the session, which owns isPlaying then.
#include "engine/object.h"
#include "engine/ref.h"

class PlayPause {
 public:
  bool held() const { return held_; }
  void Hold();
  void Release();

 private:
  bool held_ = false;
  engine::Ref<engine::Object> board_;
  bool hadBoard_ = false;
};
