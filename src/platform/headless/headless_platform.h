#pragma once
// The platform without a window: a fixed time step and nothing read from the machine,
// so the same seed and the same script give the same game. Tests, tools and benchmarks
// run the game through it.
namespace platform {

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(float dt = 1.0f / 60.0f);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  float dt() const { return dt_; }
  void Step();
  void Run(int frames);
  // Runs frames until the predicate holds or maxFrames have run; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }

 private:
  float dt_;
};

}  // namespace platform
