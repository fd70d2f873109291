#pragma once

// Our platform's package is a plain folder that the Android build already
// reads through the engine's file utilities, so one build serves both names.
#include "pack/LMCrypt_Android.h"

using LMCrypt = LMCrypt_Android;
