#pragma once

// Connects the game core's screen hooks to the dialogs: a message box the
// core asks for (fort::showMessageBox) opens MsgUI_break, a short text
// (fort::showNote) becomes a toast while the dialog host has its toast list,
// and the task chain's signals reach the HUD while the host has one. A handler installed before (the host program's log of boxes) still
// hears every call, after the dialog. Installing again while these are in
// place changes nothing; every dialog host's init does it, and the
// application may do it earlier so that the boot scene's boxes show too.
namespace dialog_hooks {

void install();

}  // namespace dialog_hooks
