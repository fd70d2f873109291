#include "screens/clan/ViewAllianceRanking.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/TableViewCell.h"
#include "fort/clan/ClanMgr.h"
#include "fort/net/HttpClient.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/AllianceRules.h"
#include "screens/clan/ClanListRules.h"
#include "screens/clan/ClanScreens.h"
#include "screens/clan/RankingRules.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

const std::vector<fort::Clan>& clans() {
    return fort::ClanMgr::getSingleton().m_clanList;
}

}  // namespace

ViewAllianceRanking* ViewAllianceRanking::create(float width, float height) {
    return engine::createInitialized<ViewAllianceRanking>(width, height);
}

bool ViewAllianceRanking::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    rows = clan_lists::rowIds(clans());
    lookUpButtons.assign(rows.size(), nullptr);
    engine::TableView* const table =
        clan_screens::addListTable(*this, *this, *this, engine::Size(width, height), engine::ScrollView::Direction::Vertical);
    if (!table) {
        return false;
    }
    // The first clan ranked on top.
    table->setFillOrder(engine::TableView::FillOrder::TopDown);
    tableView = table;
    table->reloadData();
    const engine::Size window = clan_screens::windowSize();
    const engine::Vec2 place(static_cast<float>(static_cast<int>(window.width - width) / 2),
                             static_cast<float>(static_cast<int>(window.height - height) / 2 + 20));
    table->setPosition(place);
    showFX(place);
    return true;
}

std::size_t ViewAllianceRanking::cellCount(engine::TableView&) {
    return rows.size();
}

engine::Size ViewAllianceRanking::cellSize(engine::TableView&, std::size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* ViewAllianceRanking::cellAt(engine::TableView& table, std::size_t index) {
    const clan_screens::ListCell made = clan_screens::listCell(table, FormId::AllianceUI, engine::Vec2(0, 0));
    const fort::Clan* const clan = clan_lists::entryOfRow(rows, index, clans());
    if (made.form) {
        if (GameWorld* const world = clan_screens::host()) {
            made.form->delegateLayer = world->form(FormId::AllianceUI);
        }
        if (clan) {
            addRow(*made.form, *clan, index);
        }
    }
    return made.cell;
}

void ViewAllianceRanking::addRow(UIForm& form, const fort::Clan& clan, std::size_t row) {
    const int rank = static_cast<int>(row) + 1;
    if (UIThreeImage2* const bar = clan_screens::stretched(form, nullptr, alliance_rules::clanRankBar(rank), 890, 5, 2)) {
        bar->setAnchorPoint(engine::Vec2(0, 0));
    }
    clan_screens::atlasText(form, nullptr, ranking_rules::placeText(rank), 20, 100, clan_screens::kRight, 10, 34);
    clan_screens::atlasText(form, nullptr, clan_screens::written(clan.clanname), 26, 300, clan_screens::kLeft, 150,
                            32);
    at(form.addImage(frameOf("ui_cup"), 0), 640, 15);
    clan_screens::numberText(form, nullptr, lumen::formatText("%d", clan.cup), 26, 100, clan_screens::kLeft, 705, 30);
    UIButton* const button =
        at(form.addButton(frameOf("ui_alliance_btn_bf"), this, &ViewAllianceRanking::lookUp, 0), 790, 15);
    if (row < lookUpButtons.size()) {
        lookUpButtons[row] = button;
    }
}

void ViewAllianceRanking::cellWillRecycle(engine::TableView&, engine::TableViewCell& cell) {
    if (cell.index() < lookUpButtons.size()) {
        lookUpButtons[cell.index()] = nullptr;
    }
}

void ViewAllianceRanking::refresh() {
    rows = clan_lists::rowIds(clans());
    lookUpButtons.assign(rows.size(), nullptr);
    if (engine::TableView* const table = tableView.get()) {
        table->reloadData();
    }
}

void ViewAllianceRanking::lookUp(engine::Ref* sender) {
    std::size_t row = 0;
    while (row < lookUpButtons.size() && lookUpButtons[row].get() != sender) {
        ++row;
    }
    const fort::Clan* const clan = clan_lists::entryOfRow(rows, row, clans());
    if (!clan) {
        engine::logWarning("clan look-up: the clan of that row is no longer listed");
        return;
    }
    const int clanid = clan->clanid;
    fort::ClanMgr::getSingleton().m_members.clear();
    fort::HttpClient::getSingleton().requestAllianceData(clanid);
}

void ViewAllianceRanking::showFX(engine::Vec2) {}

void ViewAllianceRanking::closeFX() {
    if (engine::TableView* const table = tableView.get()) {
        clan_screens::listSlideOut(*table, -clan_screens::windowSize().width, true);
    }
}
