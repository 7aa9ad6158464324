#pragma once
// A piece's share of PlayState::matching: at most one. Setting it adds 1, clearing it
// takes 1, and setting it again while held changes nothing, so a piece started twice (a
// bomb struck again mid-blast) cannot leave a share that nobody gives back; a piece removed
// while it holds its share gives it back once, so the counter never stays raised by a piece
// that is gone and never drops below zero.
class PieceMatching {
 public:
  bool get() const { return matching_; }
  void Set(bool value);
  // For the piece's OnDestroy.
  void Release();

 private:
  bool matching_ = false;
};
