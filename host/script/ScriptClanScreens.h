#pragma once

#include "host/script/ScriptCommands.h"

// What the clan commands (ScriptClan.cpp) and the chat and ranking commands
// (ScriptChat.cpp) share.
namespace host::script {

// chat, troops, ranking, visitrank.
void addChatCommands(CommandTable& table);
// Closes the clan window, the name dialog, the chat (with its troop-support
// panel) and the ranking when open, by their close buttons, so that the
// HUD's buttons can be reached.
void closeClanScreens(ScriptContext& context);

}  // namespace host::script
