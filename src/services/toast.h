#pragma once
// Short toast messages ("Ads not ready!") over everything else: an instance of the template
// "Message" whose text is set, placed at the top or bottom edge and removed after a few
// seconds. The template's first child is the toast panel; the first child of the panel's
// first child carries the label.
#include <string>

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

class Toast {
 public:
  enum class Position { top = 0, bottom = 1 };
  enum class Time { threeSecond = 0, twoSecond = 1, oneSecond = 2 };

  // Returns the toast, or null when the template cannot be made (logged).
  static engine::Object* ShowMessage(const std::string& msg, Position position, Time time);
  // Pins the panel to the middle of the chosen edge, 100 units inside it.
  static void SetPosition(engine::RectTransform& rect, Position position);
  // Removes the toast after 3, 2 or 1 seconds of real time.
  static void RemoveClone(engine::Object& clone, Time time);
  static float Seconds(Time time);
};
