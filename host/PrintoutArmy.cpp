// The army as the printout shows it: what each barracks trains, what each
// troop housing holds, the laboratory, and the units on the map by side.
#include <string>

#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "host/Printout.h"

namespace host {

namespace {

// Works for any container whose entries have soldierId and count, so barracks queues and housings
// share it. Each entry starts with a blank, so the text can follow a colon directly: 5 of id 3 and
// 2 of id 7 give " 3 x5 7 x2".
template <class Entries>
std::string entriesText(const Entries& entries) {
    std::string text;
    for (const auto& entry : entries) {
        text += " " + std::to_string(entry.soldierId) + " x" + std::to_string(entry.count);
    }
    return text.empty() ? " empty" : text;
}

}  // namespace

std::string describeArmy(const fort::LogicInfo& state) {
    std::string text = "army      space " + std::to_string(state.m_housingUsed) + "/" +
                       std::to_string(state.m_housingCapacity) + (state.m_housingFull ? ", housings full" : "") + "\n";
    for (const auto& [index, queue] : state.m_barracks) {
        text += "  barracks " + std::to_string(index) + ":" + entriesText(queue.entries);
        // The time left belongs to the entry at the head of the queue, so an empty queue shows
        // none.
        if (!queue.entries.empty()) {
            text += ", head " + std::to_string(queue.lastTime) + " s left";
        }
        text += "\n";
    }
    for (const auto& [index, housing] : state.m_troophousings) {
        text += "  housing " + std::to_string(index) + " (" + std::to_string(housing.capacity) + "):" +
                entriesText(housing.entries) + "\n";
    }
    const fort::SoldierUpgradeInfo& lab = state.m_lab;
    // ids and times run in parallel, and only their first count places are read. A time of zero or
    // less is printed as done.
    for (int i = 0; i < lab.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        text += "  laboratory " + std::to_string(lab.ids[at]) +
                (lab.times[at] > 0 ? ", " + std::to_string(lab.times[at]) + " s left" : std::string(", done")) + "\n";
    }
    // The lines above come from LogicInfo alone, while the units are read from the map scene, so
    // before the login the text ends here.
    if (!state.m_loggedIn) {
        return text;  // no map yet
    }
    const fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    int atHome = 0;
    int walking = 0;
    for (const engine::RefPtr<fort::Person>& unit : scene.getPersons(fort::Person::kDefender)) {
        // Placement and state are counted independently, so one defender can appear in both
        // numbers or in neither; they need not add up to the number of defenders.
        atHome += unit->placement == fort::Person::AtHome ? 1 : 0;
        walking += unit->state == fort::Person::Walk ? 1 : 0;
    }
    text += "units     " + std::to_string(scene.getPersons(fort::Person::kAttacker).size()) + " attackers, " +
            std::to_string(scene.getPersons(fort::Person::kDefender).size()) + " defenders (" +
            std::to_string(atHome) + " at home, " + std::to_string(walking) + " walking), " +
            std::to_string(scene.getPersons(fort::Person::kVillager).size()) + " villagers\n";
    return text;
}

}  // namespace host
