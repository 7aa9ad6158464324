// Text forms of DateTime. One fixed culture (month/day/year, 24-hour clock) on both the writing
// and the reading side, whatever the machine's locale says.
#include <cstdlib>

#include "engine/datetime.h"

namespace engine {
namespace {

constexpr std::string_view kGeneralPattern = "MM/dd/yyyy HH:mm:ss";
constexpr std::string_view kShortDatePattern = "MM/dd/yyyy";
// One second is 10'000'000 ticks, so seven digits express a fraction down to a single tick.
constexpr int kFractionDigits = 7;

enum class Field { Literal, Year, Month, Day, Hour, Minute, Second, Fraction };

// `literal` is a view into the pattern or its quoted part, so a Piece must not outlive the
// pattern's characters.
struct Piece {
  Field field = Field::Literal;
  std::string_view literal;  // for Literal
  int width = 0;             // digits, for the other fields
};

// Cuts the next piece off the front of a pattern. A token is a whole run of one letter
// (yyyy, MM, ...); a run of another length is literal text.
Piece NextPiece(std::string_view& pattern) {
  // Quoted text loses its quotes: 'T' gives the literal T and removes three characters. With no
  // closing quote, the rest of the pattern is literal. The pattern must not be empty here, which
  // both calling loops check first.
  if (pattern.front() == '\'') {
    size_t close = pattern.find('\'', 1);
    Piece piece{Field::Literal, pattern.substr(1, close == std::string_view::npos ? close : close - 1), 0};
    pattern.remove_prefix(close == std::string_view::npos ? pattern.size() : close + 1);
    return piece;
  }
  char letter = pattern.front();
  // No other character found means the run reaches the end of the pattern, so its length is all
  // that is left.
  size_t run = pattern.find_first_not_of(letter);
  if (run == std::string_view::npos) run = pattern.size();
  std::string_view text = pattern.substr(0, run);
  pattern.remove_prefix(run);
  auto token = [&](Field field, size_t width) {
    // A run of the wrong length keeps its letters: "yy" is written as yy, and when parsing the
    // text must contain yy itself.
    return run == width ? Piece{field, {}, static_cast<int>(width)} : Piece{Field::Literal, text, 0};
  };
  switch (letter) {
    case 'y': return token(Field::Year, 4);
    case 'M': return token(Field::Month, 2);
    case 'd': return token(Field::Day, 2);
    case 'H': return token(Field::Hour, 2);
    case 'm': return token(Field::Minute, 2);
    case 's': return token(Field::Second, 2);
    case 'f':
      // One to seven f's are all valid, and the count becomes the number of digits written or
      // read.
      if (run <= kFractionDigits) return Piece{Field::Fraction, {}, static_cast<int>(run)};
      return Piece{Field::Literal, text, 0};
    default: return Piece{Field::Literal, text, 0};
  }
}

// Fills the buffer from the last digit backwards, which pads with zeros: 7 at width 2 gives "07".
// Digits that don't fit are lost at the front, so 1234 at width 2 gives "34". The value must not
// be negative and the width must not exceed the buffer's 20.
void AppendDigits(std::string& out, int64_t value, int width) {
  char digits[20];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(digits, static_cast<size_t>(width));
}

// Reads exactly `width` ASCII digits off the front of `text`.
std::optional<int> TakeDigits(std::string_view& text, int width) {
  // `text` is shortened only after every digit has been checked, so a failed call leaves it as it
  // was. The widths used here stop at seven digits, which fits an int.
  if (text.size() < static_cast<size_t>(width)) return std::nullopt;
  int value = 0;
  for (int i = 0; i < width; ++i) {
    char c = text[static_cast<size_t>(i)];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  text.remove_prefix(static_cast<size_t>(width));
  return value;
}

// Consumes the character only on a match, so callers can use it to test for optional parts and
// chain alternatives with ||.
bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Fraction digits scaled to ticks: "5" is 5'000'000, "1234567" is 1'234'567.
int64_t FractionTicks(int value, int digits) {
  int64_t ticks = value;
  // The digit count has to come separately because `value` has lost its leading zeros: "05"
  // arrives as 5 with two digits, is multiplied by ten five times and becomes 500'000 ticks.
  for (int i = digits; i < kFractionDigits; ++i) ticks *= 10;
  return ticks;
}

}  // namespace

std::string DateTime::Format(std::string_view pattern) const {
  std::string out;
  out.reserve(pattern.size() + 8);
  // NextPiece removes at least one character each time, so the loop ends; an empty pattern gives
  // an empty string.
  while (!pattern.empty()) {
    Piece piece = NextPiece(pattern);
    switch (piece.field) {
      case Field::Literal: out.append(piece.literal); break;
      case Field::Year: AppendDigits(out, Year(), piece.width); break;
      case Field::Month: AppendDigits(out, Month(), piece.width); break;
      case Field::Day: AppendDigits(out, Day(), piece.width); break;
      case Field::Hour: AppendDigits(out, Hour(), piece.width); break;
      case Field::Minute: AppendDigits(out, Minute(), piece.width); break;
      case Field::Second: AppendDigits(out, Second(), piece.width); break;
      case Field::Fraction: {
        int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
        // Drops low digits without rounding: 1'234'567 ticks under "fff" is divided by ten four
        // times and gives 123. Rounding up could need a carry into the seconds already written.
        for (int i = piece.width; i < kFractionDigits; ++i) fraction /= 10;
        AppendDigits(out, fraction, piece.width);
        break;
      }
    }
  }
  return out;
}

std::string DateTime::ToString() const { return Format(kGeneralPattern); }

std::string DateTime::ToShortDateString() const { return Format(kShortDatePattern); }

std::string DateTime::ToIso8601() const {
  std::string out = Format("yyyy-MM-dd'T'HH:mm:ss");
  // A whole second gets no fraction at all. Otherwise the seven digits lose their trailing zeros,
  // so 5'000'000 ticks end as ".5"; the nonzero digit stops the trimming before it reaches the
  // point.
  if (int64_t fraction = ticks_ % TimeSpan::TicksPerSecond; fraction != 0) {
    out += '.';
    AppendDigits(out, fraction, kFractionDigits);
    while (out.back() == '0') out.pop_back();
  }
  if (kind_ == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    // Local ticks minus UTC ticks, so places ahead of UTC get a plus. An offset of -210 minutes is
    // written "-03:30". An Unspecified time gets no suffix.
    int64_t offset_minutes = (ticks_ - ToUniversalTime().ticks_) / TimeSpan::TicksPerMinute;
    out += offset_minutes < 0 ? '-' : '+';
    // The sign is already written, and both the division and the remainder of a negative number
    // would hand AppendDigits a negative value.
    AppendDigits(out, std::llabs(offset_minutes) / 60, 2);
    out += ':';
    AppendDigits(out, std::llabs(offset_minutes) % 60, 2);
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern, DateTimeKind kind) {
  // Fields the pattern doesn't mention keep these values, so a date-only pattern gives midnight.
  // If a field appears twice, the later one wins.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t fraction_ticks = 0;
  while (!pattern.empty()) {
    Piece piece = NextPiece(pattern);
    if (piece.field == Field::Literal) {
      // substr stops at the end of a shorter text, which then compares unequal, so remove_prefix
      // below can't run past the end.
      if (text.substr(0, piece.literal.size()) != piece.literal) return std::nullopt;
      text.remove_prefix(piece.literal.size());
      continue;
    }
    // The width is exact: "3/7/2024" fails against MM/dd/yyyy because "3/" is not two digits.
    std::optional<int> value = TakeDigits(text, piece.width);
    if (!value) return std::nullopt;
    switch (piece.field) {
      case Field::Year: year = *value; break;
      case Field::Month: month = *value; break;
      case Field::Day: day = *value; break;
      case Field::Hour: hour = *value; break;
      case Field::Minute: minute = *value; break;
      case Field::Second: second = *value; break;
      case Field::Fraction: fraction_ticks = FractionTicks(*value, piece.width); break;
      // Literals were handled before the switch; the case is here only to cover the whole enum.
      case Field::Literal: break;
    }
  }
  if (!text.empty()) return std::nullopt;
  // The digits have only been read as numbers so far; whether they form a date is decided here.
  // The fraction is already in ticks and is added afterwards.
  std::optional<DateTime> made = TryCreate(year, month, day, hour, minute, second, 0, kind);
  if (!made) return std::nullopt;
  return made->AddTicks(fraction_ticks);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
  text = TrimBlanks(text);
  // ParseExact works on its own copy of the view, so the second attempt starts again from the
  // beginning of the text.
  if (auto full = ParseExact(text, kGeneralPattern, kind)) return full;
  return ParseExact(text, kShortDatePattern, kind);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
  text = TrimBlanks(text);
  std::optional<int> year = TakeDigits(text, 4);
  if (!year || !TakeChar(text, '-')) return std::nullopt;
  std::optional<int> month = TakeDigits(text, 2);
  if (!month || !TakeChar(text, '-')) return std::nullopt;
  std::optional<int> day = TakeDigits(text, 2);
  if (!day) return std::nullopt;

  int hour = 0, minute = 0, second = 0;
  int64_t fraction_ticks = 0;
  // || stops at the first match, so one letter at most is consumed. Without a T the time stays at
  // midnight.
  if (TakeChar(text, 'T') || TakeChar(text, 't')) {
    std::optional<int> h = TakeDigits(text, 2);
    if (!h || !TakeChar(text, ':')) return std::nullopt;
    std::optional<int> m = TakeDigits(text, 2);
    if (!m) return std::nullopt;
    hour = *h;
    minute = *m;
    // Seconds may be left out, and a fraction is accepted only after them.
    if (TakeChar(text, ':')) {
      std::optional<int> s = TakeDigits(text, 2);
      if (!s) return std::nullopt;
      second = *s;
      if (TakeChar(text, '.') || TakeChar(text, ',')) {
        // Digits beyond a tick's precision are dropped.
        int digits = 0, value = 0;
        // The loop goes on past the seventh digit without using it, so that a zone suffix is next
        // in the text. ".12345678" gives the value 1234567.
        for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1), ++digits) {
          if (digits < kFractionDigits) value = value * 10 + (text.front() - '0');
        }
        if (digits == 0) return std::nullopt;
        fraction_ticks = FractionTicks(value, digits < kFractionDigits ? digits : kFractionDigits);
      }
    }
  }

  // Text without a zone keeps its clock reading and is marked Unspecified.
  DateTimeKind kind = DateTimeKind::Unspecified;
  int64_t offset_ticks = 0;
  if (TakeChar(text, 'Z') || TakeChar(text, 'z')) {
    kind = DateTimeKind::Utc;
  } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    int sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
    std::optional<int> offset_hours = TakeDigits(text, 2);
    if (!offset_hours) return std::nullopt;
    int offset_minutes = 0;
    // Hours alone are enough, as in "+02", but a colon must be followed by two minute digits.
    if (!text.empty()) {
      TakeChar(text, ':');  // +hh:mm and +hhmm alike
      std::optional<int> m = TakeDigits(text, 2);
      if (!m) return std::nullopt;
      offset_minutes = *m;
    }
    // The minutes need their own check, since 01:75 would pass the total of 135 minutes. The limit
    // itself, 14:00, is accepted.
    if (offset_minutes > 59 || *offset_hours * 60 + offset_minutes > 14 * 60) return std::nullopt;
    offset_ticks = sign * (*offset_hours * TimeSpan::TicksPerHour + offset_minutes * TimeSpan::TicksPerMinute);
    kind = DateTimeKind::Utc;
  }
  if (!text.empty()) return std::nullopt;

  std::optional<DateTime> made = TryCreate(*year, *month, *day, hour, minute, second, 0, kind);
  if (!made) return std::nullopt;
  // Subtracting the offset turns the written clock time into UTC: 12:00+02:00 becomes 10:00.
  int64_t ticks = made->ticks_ + fraction_ticks - offset_ticks;
  // A valid date can still leave the range once the offset is applied: midnight on 0001-01-01 at
  // +01:00 would fall before tick zero.
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  return DateTime(ticks, kind);
}

}  // namespace engine
