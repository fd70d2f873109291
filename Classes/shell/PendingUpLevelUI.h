#pragma once

// TEMPORARY: until the building upgrade dialog (UpLevelUI) is built, the
// context bar's upgrade button does what that dialog's upgrade button does:
// it upgrades the selected building and shows a refusal in the message box
// (extra code 0, so paying the shortfall retries the upgrade). This file goes
// when UpLevelUI gets its row's factory in the dialog table.
namespace pending {

// True when the dialog is not built yet and the upgrade was done here.
bool upgradeWithoutDialog();

}  // namespace pending
