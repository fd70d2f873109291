#pragma once

#include "lumen/font/FontMgr.h"

namespace lumen {

// The two image fonts the game registers in code.
constexpr const char* kSceneNormalFont = "scene_normal";
constexpr const char* kSceneNumaddFont = "scene_numadd";

// Letters, digits and punctuation (73 glyphs of the sheet "font"); the boot scene registers it.
GlyphMap sceneNormalGlyphs();
// The digits of the rising numbers; the map scene registers it when first built.
GlyphMap sceneNumaddGlyphs();

void registerSceneNormalFont(FontMgr& fonts);
void registerSceneNumaddFont(FontMgr& fonts);

}  // namespace lumen
