/*
 * Makes the card record and the two welcome components known to the engine by name, together with
 * the fields that data can set on them.
 */
#include "welcome/welcome_register.h"

#include "engine/component_registry.h"
#include "welcome/first_swap_hand.h"
#include "welcome/welcome_cards.h"

void RegisterWelcome() {
  // The flag lasts for the whole process and is set before the registrations, so a second call
  // returns without registering the same names again.
  static bool done = false;
  if (done) return;
  done = true;
  using engine::ComponentType;
  engine::RegisterRecord<WelcomeCards::Card>()
      .Field("topic", &WelcomeCards::Card::topic)
      .Field("title", &WelcomeCards::Card::title)
      .Field("text", &WelcomeCards::Card::text)
      .Field("icon", &WelcomeCards::Card::icon)
      .Field("fromLevel", &WelcomeCards::Card::fromLevel);
  ComponentType::Register<WelcomeCards>("WelcomeCards")
      .Field("cards", &WelcomeCards::cards)
      .Field("perLevel", &WelcomeCards::perLevel)
      .Field("view", &WelcomeCards::view)
      .Field("title", &WelcomeCards::title)
      .Field("body", &WelcomeCards::body)
      .Field("icon", &WelcomeCards::icon)
      .Field("gotIt", &WelcomeCards::gotIt);
  ComponentType::Register<FirstSwapHand>("FirstSwapHand")
      .Field("look", &FirstSwapHand::look)
      .Field("cycle", &FirstSwapHand::cycle);
}
