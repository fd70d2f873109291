// The map scene as the player state's battle flow sees it (BattleScene).
#include "fort/battle/BattleScene.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"

namespace fort {

namespace {

// Adapts the map scene to the battle interface: each override forwards to the PlayerScene
// singleton, looked up afresh on every call. The adapter has no fields, so the scene keeps all
// battle state and one static instance serves every battle. LogicInfo::battleScene hands out that
// instance unless m_battleScene is set, in which case the set one wins.
class MapSceneBattle : public BattleScene {
public:
    int deployUnit() const override { return scene().deployUnitId; }
    void setDeployUnit(int unitId) override { scene().deployUnitId = unitId; }
    std::optional<DeployedUnit> deployAttacker(int unitId, int x, int y) override {
        const Person* const unit = scene().dropPerson2Attack(unitId, x, y);
        // A refused drop gives no unit, and the caller gets an empty optional instead of a
        // DeployedUnit with made-up indices.
        if (!unit) {
            return std::nullopt;
        }
        // The target is read after the drop because watchTarget needs the placed unit.
        const PlayerScene::WatchedTarget target = scene().watchTarget(*unit);
        return DeployedUnit{unit->warIndex, unit->side, target.kind, target.index};
    }
    int countBuildingNums() const override { return scene().countBuildingNums(); }
    int countSoldierNums(int side) const override { return scene().countSoldierNums(side); }
    bool hasBuildingLeft() const override { return scene().hasBuildingLeft(); }
    bool hasSoldierLeft(int side) const override { return scene().hasSoldierLeft(side); }
    bool isHeroFullHP(int slot) const override { return scene().isHeroFullHP(slot); }
    void showLootBurst(Building& building, bool gold) override {
        if (gold) {
            scene().shootGold(&building, 1);
        } else {
            scene().shootOil(&building, 1);
        }
    }
    void onStopAttack() override { scene().onStopAttack(); }
    void onUpdateBuilding(UserBuildingInfo& record) override { scene().onUpdateBuilding(&record); }
    void onInitOther() override {
        // The old battle is reset before the other base is built, so the reset can't undo what
        // onInitOther sets up.
        scene().resetBattle();
        scene().onInitOther();
    }
    void clearScene() override { scene().clearScene(); }
    void sendHeroHP() override { scene().sendHeroHP(); }
    void clearHeroHP() override { scene().clearHeroHP(); }
    void onReplay() override { scene().onReplay(); }
    void onStopReplay() override { scene().onStopReplay(); }

private:
    static PlayerScene& scene() { return PlayerScene::getSingleton(); }
};

}  // namespace

BattleScene& LogicInfo::battleScene() {
    static MapSceneBattle mapScene;
    return m_battleScene ? *m_battleScene : mapScene;
}

}  // namespace fort
