/*
 * Fills a vertical table with one row per clan in ClanMgr's m_clanList and turns a press on a
 * row's button into a request for that clan's data. init and refresh hand the clans' ids to load;
 * cellAt and lookUp later go from a row number back to a clan through those ids, so both cope with
 * a list that has changed in between. No clan is copied: each is read from the shared list when it
 * is needed.
 */
#include "screens/clan/ViewAllianceRanking.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/clan/ClanMgr.h"
#include "fort/net/HttpClient.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/AllianceRules.h"
#include "screens/clan/ClanListRules.h"
#include "screens/clan/RankingRules.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

// Returned by reference, so a pointer found in it holds only until the list is changed.
const std::vector<fort::Clan>& clans() {
    return fort::ClanMgr::getSingleton().m_clanList;
}

}  // namespace

ViewAllianceRanking* ViewAllianceRanking::create(float width, float height) {
    return engine::createInitialized<ViewAllianceRanking>(width, height);
}

bool ViewAllianceRanking::init(float width, float height) {
    // The first clan ranked on top.
    if (!DialogList::init() ||
        !makeTable(engine::Size(width, height), engine::ScrollView::Direction::Vertical, true, 0, 20)) {
        return false;
    }
    load(clan_lists::rowIds(clans()));
    // Reads the table's position, so it has to stay behind the makeTable check.
    showFX(tableView->position());
    return true;
}

engine::TableViewCell* ViewAllianceRanking::cellAt(engine::TableView& table, std::size_t index) {
    const clan_screens::ListCell made = cellFor(table, FormId::AllianceUI, true);
    if (const fort::Clan* const clan = clan_lists::entryOfRow(rows, index, clans()); made.form && clan) {
        addRow(*made.form, *clan, index);
    }
    return made.cell;
}

void ViewAllianceRanking::addRow(UIForm& form, const fort::Clan& clan, std::size_t row) {
    // The place is the row's position, not a field of the clan: row 0 shows place 1.
    const int rank = static_cast<int>(row) + 1;
    if (UIThreeImage2* const bar = clan_screens::stretched(form, nullptr, alliance_rules::clanRankBar(rank), 890, 5, 2)) {
        bar->setAnchorPoint(engine::Vec2(0, 0));
    }
    clan_screens::atlasText(form, nullptr, ranking_rules::placeText(rank), 20, 100, clan_screens::kRight, 10, 34);
    clan_screens::atlasText(form, nullptr, clan_screens::written(clan.clanname), 26, 300, clan_screens::kLeft, 150,
                            32);
    at(form.addImage(frameOf("ui_cup"), 0), 640, 15);
    clan_screens::numberText(form, nullptr, lumen::formatText("%d", clan.cup), 26, 100, clan_screens::kLeft, 705, 30);
    // Kept with its row number, because lookUp is handed only the sender and must get from it to
    // the row.
    keepButton(row, at(form.addButton(frameOf("ui_alliance_btn_bf"), this, &ViewAllianceRanking::lookUp, 0), 790, 15));
}

void ViewAllianceRanking::refresh() {
    load(clan_lists::rowIds(clans()));
}

void ViewAllianceRanking::lookUp(engine::Ref* sender) {
    const fort::Clan* const clan = clan_lists::entryOfRow(rows, rowOf(sender), clans());
    if (!clan) {
        engine::logWarning("clan look-up: the clan of that row is no longer listed");
        return;
    }
    // The id is taken out before any state is touched, so nothing below depends on the pointer
    // into the list.
    const int clanid = clan->clanid;
    fort::ClanMgr::getSingleton().m_members.clear();
    fort::HttpClient::getSingleton().requestAllianceData(clanid);
}

void ViewAllianceRanking::showFX(engine::Vec2) {}

void ViewAllianceRanking::closeFX() {
    slideOut(-clan_screens::windowSize().width, true);
}
