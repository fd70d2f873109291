/*
 * Reads the main scene's host and turns its live nodes into plain lists of dialogs and buttons
 * that a script can search or print. The host's children are walked from last to first; each is
 * matched to a dialog name, and the buttons under it that pass the reach test are added to that
 * dialog's entry. Searching, printing and the check for movement build on the same matching.
 * Results hold copied names, points and boxes and nothing is kept between calls, so a list
 * describes the moment it was taken and has to be taken again once the screen has changed.
 */
#include "host/script/OnScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/director/Director.h"
#include "engine/gui/ScrollView.h"
#include "fort/guide/GuideMgr.h"
#include "shell/BuildUI.h"
#include "shell/ChgScene.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"

namespace host::script {

namespace {

// Strips a trailing ".png", so "ui_btn_get.png" gives "ui_btn_get". A button without a frame, or
// with an unnamed one, is called "button", so a name is never empty.
std::string frameName(const UIButton& button) {
    const engine::SpriteFrame* const frame = button.getFrame();
    std::string name = frame ? frame->name() : std::string();
    const std::string png = ".png";
    if (name.size() > png.size() && name.compare(name.size() - png.size(), png.size(), png) == 0) {
        name.resize(name.size() - png.size());
    }
    return name.empty() ? "button" : name;
}

// The middle is taken in the node's own space and then converted, so the position and scale of its
// parents are already counted in.
engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// On screen, and inside the view of every list it scrolls in.
bool reachable(const engine::Node& node, engine::Vec2 centre) {
    const engine::Size screen = engine::Director::instance().visibleSize();
    if (!engine::Rect(0, 0, screen.width, screen.height).contains(centre)) {
        return false;
    }
    // Lists can be nested, so the walk goes up to the root and one list whose view misses the
    // centre is enough to rule the node out.
    for (const engine::Node* up = node.parent(); up; up = up->parent()) {
        if (const auto* view = dynamic_cast<const engine::ScrollView*>(up); view && !view->viewRectInWorld().contains(centre)) {
            return false;
        }
    }
    return true;
}

// The centre alone decides: a button half cut off by its list still counts while its middle is in
// view.
bool tappable(const UIButton& button) {
    return button.isVisibleInTree() && button.isEnabled() && reachable(button, centreOf(button));
}

// Built from two opposite corners. A mirrored node can swap them, hence the minimum and the
// absolute difference: corners (300, 200) and (200, 260) give a box at (200, 200), 100 wide and 60
// high.
engine::Rect boxOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    const engine::Vec2 low = node.convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                        std::fabs(high.y - low.y));
}

ShownButton shown(const UIButton& button) {
    return {frameName(button), centreOf(button), boxOf(button)};
}

// Every reachable button under the node, in tree order, numbered by name.
void collectButtons(const engine::Node& node, std::map<std::string, int>& seen, std::vector<ShownButton>& into) {
    // A hidden node ends the walk for its whole subtree.
    if (!node.isVisible()) {
        return;
    }
    if (const auto* button = dynamic_cast<const UIButton*>(&node); button && tappable(*button)) {
        ShownButton found = shown(*button);
        // Buttons out of reach are not counted, so the numbers follow what can be tapped now: when
        // the first of three equal buttons scrolls away, the second takes the plain name and the
        // third becomes "#2".
        const int count = ++seen[found.name];
        if (count > 1) {
            found.name += "#" + std::to_string(count);
        }
        into.push_back(std::move(found));
    }
    for (const engine::Node* child : node.children()) {
        collectButtons(*child, seen, into);
    }
}

// The dialog a child of the host belongs to (a list belongs to its form's
// row); null for none.
const char* dialogOf(const GameWorld& host, const engine::Node* child) {
    // Matches by node identity, not by type or name. A list counts for its row only while that
    // row's form exists as well.
    for (const DialogRow& row : dialogTable()) {
        if (host.form(row.id) == child) {
            return row.className;
        }
        for (const ListRow& list : row.lists) {
            if (host.form(row.id) && host.list(list.id) == child) {
                return row.className;
            }
        }
    }
    if (child == host.chgScene.get()) {
        return "ChgScene";
    }
    // The build form must also be visible to count, a test the other dialogs do not get here.
    if (child == host.buildUI.get() && child->isVisible()) {
        return "BuildUI";
    }
    return nullptr;
}

std::string point(engine::Vec2 centre) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", centre.x, centre.y);
    return text;
}

}  // namespace

std::vector<ShownDialog> dialogsOnScreen() {
    std::vector<ShownDialog> dialogs;
    const GameWorld* const host = GameWorld::current();
    if (!host) {
        return dialogs;
    }
    // Holds positions in the vector rather than pointers, because a push_back may move the
    // entries.
    std::map<std::string, std::size_t> indexOf;
    std::map<std::string, std::map<std::string, int>> seen;
    const std::vector<engine::Node*>& children = host->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const char* const name = dialogOf(*host, *it);
        if (!name) {
            continue;
        }
        // A form and its lists are separate children with one dialog name. Whichever comes first
        // opens the entry; for later ones emplace keeps the old index, so their buttons join it
        // and share its numbering.
        auto [place, added] = indexOf.emplace(name, dialogs.size());
        if (added) {
            dialogs.push_back({name, {}});
        }
        collectButtons(**it, seen[name], dialogs[place->second].buttons);
    }
    // The build-confirm form lives as long as the host: shown only while it
    // offers its buttons (a building being placed).
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                 [](const ShownDialog& dialog) {
                                     return dialog.name == "BuildUI" && dialog.buttons.empty();
                                 }),
                  dialogs.end());
    return dialogs;
}

TutorialPointer tutorialPointer() {
    const fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    TutorialPointer pointer;
    pointer.locked = guide.isLocked();
    // The button is described without the reach test and without a repeat number, so its name can
    // differ from the one the dialog list gives it.
    if (const UIButton* const button = guide.activeBtn(); button && pointer.locked) {
        pointer.button = shown(*button);
    }
    return pointer;
}

// The name must match exactly, number included: "ui_btn_get" finds the first one, "ui_btn_get#2"
// the second.
std::optional<ShownButton> findButton(const std::vector<ShownDialog>& dialogs, const std::string& name) {
    for (const ShownDialog& dialog : dialogs) {
        for (const ShownButton& button : dialog.buttons) {
            if (button.name == name) {
                return button;
            }
        }
    }
    return std::nullopt;
}

std::string describeDialogs() {
    const std::vector<ShownDialog> dialogs = dialogsOnScreen();
    std::string text = "dialogs   " + std::to_string(dialogs.size()) + " open, top first\n";
    for (const ShownDialog& dialog : dialogs) {
        text += "  " + dialog.name + "\n";
        for (const ShownButton& button : dialog.buttons) {
            text += "    " + button.name + " at " + point(button.centre) + "\n";
        }
    }
    const TutorialPointer pointer = tutorialPointer();
    if (pointer.button) {
        text += "tutorial  points at " + pointer.button->name + " at " + point(pointer.button->centre) + "\n";
    } else if (pointer.locked) {
        text += "tutorial  every button locked\n";
    }
    return text;
}

bool dialogsMoving() {
    const GameWorld* const host = GameWorld::current();
    if (!host) {
        return false;
    }
    // The splash counts as moving for as long as it exists, whatever actions it runs.
    if (host->chgScene) {
        return true;
    }
    for (const engine::Node* child : host->children()) {
        // Looks at actions on the dialog's own node; one running on a node deeper inside does not
        // count.
        if (dialogOf(*host, child) && child->runningActionCount() > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace host::script
