#pragma once

// Gives the tutorial manager its way onto the screens (fort::GuideScreens):
// the buttons it points at through the dialog host's slots, the speech box,
// the check-in and the battle screen. Installing again changes nothing; the
// dialog host's init does it.
namespace guide_screens {

void install();

}  // namespace guide_screens
