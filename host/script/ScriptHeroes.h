#pragma once

#include <string>

#include "host/script/ScriptCommands.h"

class GameWorld;
class HeroListUI;
class HeroUI2;
class UIButton;
class ViewHeroList;

namespace engine {
class Node;
}

namespace fort {
class LogicInfo;
struct BagItemInfo;
}  // namespace fort

namespace host::script {

class NotifyWaiter;

// What the hero commands share: the hero screens opened the HUD's way and
// closed again by their close buttons, a card found in a strip, the answer
// waited for (ScriptHeroScreens.cpp).
namespace heroes_script {

GameWorld* host();
fort::LogicInfo& player();

// The hero hall selected and its hero button pressed; false with the reason.
bool openHeroWindow(std::string& why);
// A hero tower selected and its appointment button pressed.
bool openAppointment(std::string& why);

// The hero window for one command: opened when it is not open (the
// appointment window closed first), closed again at the end when this
// opened it.
class OpenedHeroWindow {
public:
    explicit OpenedHeroWindow(ScriptContext& context);
    ~OpenedHeroWindow();
    OpenedHeroWindow(const OpenedHeroWindow&) = delete;
    OpenedHeroWindow& operator=(const OpenedHeroWindow&) = delete;

    bool ok() const { return m_ok && get(); }
    HeroUI2* get() const;
    // The card scrolled to in the strip and its cell tapped; false with the reason.
    bool select(int bagId);

    std::string why;

private:
    ScriptContext& m_context;
    bool m_opened = false;
    bool m_ok = false;
};

// The same for the appointment window (the hero window closed first).
class OpenedAppointment {
public:
    explicit OpenedAppointment(ScriptContext& context);
    ~OpenedAppointment();
    OpenedAppointment(const OpenedAppointment&) = delete;
    OpenedAppointment& operator=(const OpenedAppointment&) = delete;

    bool ok() const { return m_ok && get(); }
    HeroListUI* get() const;

    std::string why;

private:
    ScriptContext& m_context;
    bool m_opened = false;
    bool m_ok = false;
};

// The shop scrolled to the card and its portrait button; null when the
// catalogue shown does not sell it.
UIButton* shopButtonOf(ViewHeroList& shop, int cardId);
// The card of that id with the highest bag id; null when the bag has none.
const fort::BagItemInfo* newestCard(int cardId);
// The highest bag id of the own bag; 0 when it is empty.
int highestBagId();
// The first button under a node (a list's cell); null when none.
UIButton* firstButtonIn(engine::Node& node);
// The bag id in each battle slot by its number, " 1:2 2:-" ("-" for none).
std::string slotsLine();
// Frames until the waiter saw its notification; false when the time ran out.
bool waitFor(ScriptContext& context, const NotifyWaiter& waiter, int seconds);

}  // namespace heroes_script

}  // namespace host::script
