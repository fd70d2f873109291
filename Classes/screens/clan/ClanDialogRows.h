#pragma once

#include <vector>

#include "shell/DialogTable.h"

// The factories of the clan, chat and ranking screens' rows of the dialog
// table (the clan window and its name dialog and lists, the chat and its
// troop-support panel, the player ranking, the older clan window).
void addClanDialogFactories(std::vector<DialogRow>& rows);
