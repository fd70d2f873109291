#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "shell/DialogIds.h"

class DialogList;
class UIForm;

// What the dialog host needs to make a list: its size and, for the shop
// catalogue, the category and the category's item list.
struct ListArgs {
    engine::Size size;
    int shopCategory = 0;
    std::vector<int> catalogue;
};

using FormFactory = UIForm* (*)();
using ListFactory = DialogList* (*)(const ListArgs& args);

// What an open or a close does to the map scene's input flag.
enum class MapInput { Keep, Off, On };

// One companion list of a dialog: made after the form, in row order.
struct ListRow {
    ListId id;
    const char* className;
    engine::Size size;
    // Above 0: the list is as wide as the window less this many points
    // (cut to a whole number), and `size.width` is not used.
    int windowWidthLess = 0;
    int z = 1;
    bool hiddenAtOpen = false;
    ListFactory factory = nullptr;  // null: not built yet
};

// How the dialog host opens and closes one dialog of the main scene (the
// protocols are the host's; see GameWorld.h).
struct DialogRow {
    FormId id;
    const char* className;  // "MainUI"; also the name in log lines
    // Sheets loaded on open, in order.
    std::vector<const char*> sheets;
    // Sheets freed on close.
    std::vector<const char*> freedSheets;
    // A dialog that shares this one's sheets: while it is open, the close
    // frees no sheet and leaves map input alone.
    std::optional<FormId> sharesSheetsWith;
    int z = 1;
    bool scaled = true;    // scaled by the player state's uiScale
    bool atOrigin = false; // placed at (0, 0); otherwise its init places it
    MapInput onOpen = MapInput::Keep;
    MapInput onClose = MapInput::Keep;
    // The form puts itself on the modal stack in its own init (the host never does).
    bool modal = true;
    FormFactory factory = nullptr;  // null: not built yet
    std::vector<ListRow> lists;
};

// Every dialog of the main scene, one row per form id in id order.
const std::vector<DialogRow>& dialogTable();
const DialogRow& dialogRow(FormId id);
