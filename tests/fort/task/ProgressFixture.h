#pragma once

#include <string>
#include <vector>

#include "fort/task/ProgressHost.h"

namespace task_test {

// A small base and player the progress rules read, installed for the
// lifetime of the object. Payments are kept in `events`, in order.
class FakeProgress : public fort::ProgressHost {
public:
    FakeProgress() : m_previous(install(this)) {}
    ~FakeProgress() override { install(m_previous); }
    FakeProgress(const FakeProgress&) = delete;
    FakeProgress& operator=(const FakeProgress&) = delete;

    int tutorialStep() const override { return step; }
    std::vector<fort::BaseBuilding> ownBuildings() const override { return buildings; }
    std::vector<fort::DeployCount> rebuildDeployList() override {
        ++deployRebuilds;
        return deploy;
    }
    int playerLevel() const override { return level; }
    int heroMaxLevel() const override { return heroLevel; }
    int skillMaxLevel() const override { return skillLevel; }
    int defenceWins() const override { return defences; }
    void chgMoney(int moneyCode, int amount) override {
        events.push_back("money " + std::to_string(moneyCode) + " " + std::to_string(amount));
    }
    void addExp(int amount) override { events.push_back("exp " + std::to_string(amount)); }
    void chgGem(int amount) override { events.push_back("gem " + std::to_string(amount)); }

    // A working building of that id (kind x 100 + level).
    FakeProgress& working(int id) {
        buildings.push_back({id, 2});
        return *this;
    }
    // A building of that id under construction or upgrade.
    FakeProgress& building(int id) {
        buildings.push_back({id, 1});
        return *this;
    }

    int step = kTutorialDone;
    std::vector<fort::BaseBuilding> buildings;
    std::vector<fort::DeployCount> deploy;
    int deployRebuilds = 0;
    int level = 1;
    int heroLevel = 1;
    int skillLevel = 1;
    int defences = 0;
    std::vector<std::string> events;

private:
    fort::ProgressHost* m_previous;
};

// Feeds a table text to a table, as a parse of the file would.
template <class Table>
void parse(Table& table, const std::string& text) {
    table.reloadFromMem(text.data(), text.size());
}

}  // namespace task_test
