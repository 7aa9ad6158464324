/*
 * Answers direction questions from one table, times waits on a condition and builds small texts.
 * The side getters read their columns of kSides through Info, so the table's order must match the
 * numeric Side values, while RotateSide steps around allSides instead. The functions here keep no
 * state between calls.
 */
#include "board/game_utils.h"

#include <chrono>
#include <cmath>
#include <random>

#include "engine/time.h"

namespace {

// The mirror is the opposite side. The other two split a slanted side into its straight parts:
// TopRight gives Right and Top, while Top alone has a Null horizontal part.
struct SideInfo {
  int x, y;
  Side mirror, horizontal, vertical;
};

// Indexed by the Side value.
constexpr std::array<SideInfo, 9> kSides{{
    {0, 0, Side::Null, Side::Null, Side::Null},               // Null
    {0, 1, Side::Bottom, Side::Null, Side::Top},              // Top
    {0, -1, Side::Top, Side::Null, Side::Bottom},             // Bottom
    {1, 0, Side::Left, Side::Right, Side::Null},              // Right
    {-1, 0, Side::Right, Side::Left, Side::Null},             // Left
    {1, 1, Side::BottomLeft, Side::Right, Side::Top},         // TopRight
    {-1, 1, Side::BottomRight, Side::Left, Side::Top},        // TopLeft
    {1, -1, Side::TopLeft, Side::Right, Side::Bottom},        // BottomRight
    {-1, -1, Side::TopRight, Side::Left, Side::Bottom},       // BottomLeft
}};

// Values outside 0 to 8 fall back to the Null entry, so no lookup leaves the table.
const SideInfo& Info(Side s) {
  auto i = static_cast<int32_t>(s);
  return kSides[i >= 0 && i < 9 ? static_cast<size_t>(i) : 0];
}

std::string TwoDigits(long long v) {
  std::string text = std::to_string(v);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

int GameUtils::SideOffsetX(Side s) { return Info(s).x; }
int GameUtils::SideOffsetY(Side s) { return Info(s).y; }
Side GameUtils::MirrorSide(Side s) { return Info(s).mirror; }
Side GameUtils::SideHorizontal(Side s) { return Info(s).horizontal; }
Side GameUtils::SideVertical(Side s) { return Info(s).vertical; }

Side GameUtils::RotateSide(Side side, int steps) {
  long long position = -1;
  for (size_t i = 0; i < allSides.size(); ++i)
    if (allSides[i] == side) position = static_cast<long long>(i);
  // The remainder keeps the sign of its dividend, hence the correction below: Top turned by -1
  // gives -1, then 7, which is TopLeft. TopLeft turned by 1 gives 8 % 8 = 0, Top.
  long long turned = (position + steps) % 8;
  if (turned < 0) turned += 8;
  return allSides[static_cast<size_t>(turned)];
}

engine::Routine GameUtils::WaitFor(std::function<bool()> condition, float delay) {
  float held = 0;
  for (;;) {
    // Tested before the condition and strictly, so a delay of 0 still needs a true frame in which
    // time passes, and a negative delay ends at once.
    if (held > delay) co_return;
    if (condition())
      held += engine::Time::deltaTime();
    else
      held = 0;
    co_await engine::NextFrame{};
  }
}

// m:ss under an hour, h:mm:ss from an hour on; the seconds are rounded up, so a tenth of a
// second left still reads 0:01, and nothing reads below 0:00.
std::string GameUtils::ToTimerFormat(float t) {
  // Out-of-range values would make the integer conversion undefined.
  double s = std::isfinite(t) ? std::ceil(static_cast<double>(t)) : 0.0;
  const auto total = static_cast<long long>(std::fmax(0.0, std::fmin(1e12, s)));
  // For example, 3661.2 seconds round up to 3662, which splits into 1, 1 and 2 and reads 1:01:02.
  const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
  if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
  return std::to_string(minutes) + ":" + TwoDigits(seconds);
}

std::string GameUtils::StringReplaceAt(std::string value, int index, char c) {
  if (index < 0 || static_cast<size_t>(index) >= value.size()) return value;
  value[static_cast<size_t>(index)] = c;
  return value;
}

std::string GameUtils::GenerateKey(int length) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  if (length <= 0) return {};
  std::mt19937 generator(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // Both bounds are inclusive and sizeof counts the closing NUL, so 63 - 2 = 61 is the index of
  // the last character.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kAlphabet) - 2);
  std::string key(static_cast<size_t>(length), ' ');
  for (char& ch : key) ch = kAlphabet[pick(generator)];
  return key;
}

std::any GameUtils::GetDataValueForKey(const std::map<std::string, std::any>& data, const std::string& key) {
  auto it = data.find(key);
  return it == data.end() ? std::any{} : it->second;
}
