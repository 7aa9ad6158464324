#include "ui/live_label.h"

#include <algorithm>
#include <cctype>

#include "engine/object.h"
#include "engine/time.h"

void LiveLabel::Awake() {
  Initialize();
  label = Get<engine::Text>();
}

void LiveLabel::Update() {
  if (updateDelay <= 0) return;
  const auto now = static_cast<float>(engine::Time::unscaledTime());
  if (now < lastTime + updateDelay) return;
  lastTime = now;
  UpdateLabel();
}

void LiveLabel::UpdateLabel() {
  std::vector<std::string> args;
  args.reserve(keys.size());
  for (const std::string& key : keys) args.push_back(GetWord(key));
  if (engine::Text* t = label.get()) t->text = Format(text, args);
}

std::string LiveLabel::GetWord(std::string_view key) {
  Initialize();
  auto it = words().find(key);
  return it == words().end() ? std::string() : it->second();
}

std::string LiveLabel::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    // {index} or {index,alignment:format}; the alignment and format are not used.
    const size_t close = format.find('}', i);
    size_t digitsEnd = i + 1;
    while (digitsEnd < format.size() && std::isdigit(static_cast<unsigned char>(format[digitsEnd]))) ++digitsEnd;
    const bool placeholder = close != std::string_view::npos && digitsEnd > i + 1 && digitsEnd - i <= 7 &&
                             (digitsEnd == close || format[digitsEnd] == ':' || format[digitsEnd] == ',');
    if (!placeholder) {
      out += c;
      continue;
    }
    const size_t index = std::stoul(std::string(format.substr(i + 1, digitsEnd - i - 1)));
    // A placeholder past the keys stays empty, as does a word with no source (no level, no
    // session, no store entry): a label never shows a raw "{1}".
    if (index < args.size()) out += args[index];
    i = close;
  }
  return out;
}
