#pragma once
// A piece's share of SessionAssistant::matching. Every assignment adds 1 (true) or takes 1
// (false) as it comes, so each true pairs with exactly one false; a piece removed while it
// still holds its share gives it back once, so the counter never stays raised by a piece
// that is gone and never drops below zero.
class PieceMatching {
 public:
  bool get() const { return mMatching; }
  void Set(bool value);
  // For the piece's OnDestroy.
  void Release();

 private:
  bool mMatching = false;
};
