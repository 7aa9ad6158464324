/*
 * Turns a button's command name into a call on the live session. Awake checks the name and hooks
 * the click, OnEnable decides whether the extra-moves and extra-time buttons can be pressed, and
 * OnClick looks the name up again and runs it.
 */
#include "session/session_button.h"

#include "board/level_profile.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "session/session_assistant.h"

namespace {

using Command = void (*)(SessionAssistant&);

// The match is exact, case included; null stands for an unknown name.
Command CommandNamed(const std::string& name) {
  if (name == "PlayNextLevel") return [](SessionAssistant& s) { s.PlayNextLevel(); };
  if (name == "RestartLevel") return [](SessionAssistant& s) { s.RestartLevel(); };
  if (name == "Quit") return [](SessionAssistant& s) { s.Quit(); };
  if (name == "AddExtraMoves") return [](SessionAssistant& s) { s.limits.AddExtraMoves(); };
  if (name == "AddExtraTime") return [](SessionAssistant& s) { s.limits.AddExtraTime(); };
  if (name == "Continue") return [](SessionAssistant& s) { s.limits.Continue(); };
  if (name == "ShowYouWinPopup") return [](SessionAssistant& s) { s.end.ShowYouWinPopup(); };
  return nullptr;
}

}  // namespace

void SessionButton::Awake() {
  // An unknown name is only logged: the click is still hooked, and OnClick then does nothing.
  if (!CommandNamed(command))
    engine::Log::Warning("SessionButton on " + object().name + ": unknown command '" + command + "'");
  if (auto* button = Get<engine::Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

void SessionButton::OnEnable() {
  const bool moves = command == "AddExtraMoves";
  if (!moves && command != "AddExtraTime") return;
  const LevelProfile* level = LevelProfile::main();
  const Limitation wanted = moves ? Limitation::Moves : Limitation::Time;
  // In a level limited by moves, AddExtraMoves becomes pressable and AddExtraTime does not;
  // without a level neither is.
  if (auto* button = Get<engine::Button>()) button->interactable = level && level->limitation == wanted;
}

void SessionButton::OnClick() {
  Command run = CommandNamed(command);
  if (run && SessionAssistant::main()) run(*SessionAssistant::main());
}
