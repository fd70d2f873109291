#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/gui/ScrollView.h"

class GameWorld;
class UIButton;
class UIForm;
class UIImgBMFont;
class UIImgFont;

enum class FormId;

namespace engine {
class Node;
class SpriteFrame;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}

// Small things every screen of the base needs: its pictures, the window,
// the view strings, the dialog host, the toast list, its lists' tables and
// cells, and the fractions its bars show.
namespace base_screens {

// The sprite frame of an image name (the name plus ".png"), or null.
engine::SpriteFrame* frameOf(const std::string& name);
// The window in design points.
engine::Size windowSize();
// Where a panel of that size stands centred in the window, in whole points.
engine::Vec2 centredOrigin(float panelWidth, float panelHeight);
// The text of a view-string key; "" when the key is missing.
const std::string& viewText(const char* key);

// Widgets are null when their picture is missing from the loaded sheets
// (the packs can be replaced): these place and show them only when there.
template <class Widget>
Widget* at(Widget* widget, float x, float y) {
    if (widget) {
        widget->setPosition(x, y);
    }
    return widget;
}
void setShown(engine::Node* node, bool shown);

// The dialog host, or null before the main scene has one.
GameWorld* host();
// A toast through the host's toast list; nothing without one.
void toast(const std::string& text);

// A table of the size on a list (its child), scrolling along the direction,
// filled from the source and telling the delegate; null when none could be made.
engine::TableView* addListTable(engine::Node& list, engine::TableViewDataSource& source,
                                engine::TableViewDelegate& delegate, engine::Size size,
                                engine::ScrollView::Direction direction = engine::ScrollView::Direction::Horizontal);

// A list's cell filled anew: one of the table's cells reused and emptied (when
// `reuse`), or a new one, with the form its widgets stand on at the point.
// Touches pass through the form to the table's scrolling; it belongs to the
// owner dialog.
struct ListCell {
    engine::TableViewCell* cell = nullptr;
    UIForm* form = nullptr;  // null when none could be made
};
ListCell listCell(engine::TableView& table, FormId owner, engine::Vec2 formAt, bool reuse = true);

// A bar's fill: value / max in floating point within 0 to 1, and 0 (empty)
// when max is 0 or less.
float barFraction(std::int64_t value, std::int64_t max);

// A price in its colour: red when the player has less than it, else white.
void paintPrice(UIImgBMFont* text, int have, int price);
void paintPrice(UIImgFont* text, int have, int price);

}  // namespace base_screens
