#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "shell/DialogIds.h"

class GameWorld;
class UIForm;

namespace engine {
class Node;
class SpriteFrame;
class TableView;
class TableViewCell;
}  // namespace engine

// What every battle screen needs: its pictures, the window, the dialog host,
// the view strings and the list cells. Widgets are null when their picture is
// missing from the loaded sheets (the packs can be replaced), so the helpers
// that place and show them accept null and do nothing.
namespace battle_screens {

// The sprite frame of an image name (the name plus ".png"), or null.
engine::SpriteFrame* frameOf(const std::string& name);
// The window in whole design points.
float windowWidth();
float windowHeight();
// The dialog host, or null before the main scene has one.
GameWorld* host();
// The text of a view-string key; "" when the key is missing.
const std::string& viewText(const char* key);

template <class Widget>
Widget* at(Widget* widget, float x, float y) {
    if (widget) {
        widget->setPosition(x, y);
    }
    return widget;
}
void setShown(engine::Node* node, bool shown);

// The cell of a list view as the widget kit's list protocol sets it up: a
// new (or emptied reused) table cell holding a cell form of its own whose
// embedded layer is the table, with touches passed through and the open
// dialog `owner` as its owner form. The form is null when it cannot be made.
struct ListCell {
    engine::TableViewCell* cell = nullptr;
    UIForm* form = nullptr;
};
ListCell makeListCell(engine::TableView& table, FormId owner, bool reuse);

// A unit's picture number: the kind of a unit id (id mod 10000) / 100.
int kindOf(int unitId);

}  // namespace battle_screens
