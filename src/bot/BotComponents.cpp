/*
 * Lets prefab data create the bot's control class by name.
 */
#include "bot/BotComponents.h"

#include "bot/BOTControl.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterBotComponents() {
  engine::ComponentRegistry::I().Register<BOTControl>("BOTControl");
}
