#pragma once

#include <vector>

struct DialogRow;

// The dialog table's factories of the first start's and the tutorial's
// dialogs: the creation form, the speech box and the check-in.
void installTutorialDialogs(std::vector<DialogRow>& rows);
