/*
 * Shows the player ranking held in LogicInfo's m_rankList as table rows and starts a visit to a
 * player's base from a row's button. Rows are loaded as player ids; cellAt and lookUp turn a row
 * back into a ranking entry through them, and an entry that is gone is neither drawn nor visited.
 * The place shown comes from the entry's own currank, not from the row number.
 */
#include "screens/clan/ViewRanking.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/ClanListRules.h"
#include "screens/clan/ClanScreens.h"
#include "screens/clan/RankingRules.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

// The live list, not a copy: an entry's address is good only while the list stays unchanged.
const std::vector<fort::RankUserInfo>& ranking() {
    return fort::LogicInfo::getSingleton().m_rankList;
}

}  // namespace

ViewRanking* ViewRanking::create(float width, float height) {
    return engine::createInitialized<ViewRanking>(width, height);
}

bool ViewRanking::init(float width, float height) {
    // The first place on top.
    if (!DialogList::init() ||
        !makeTable(engine::Size(width, height), engine::ScrollView::Direction::Vertical, true, 0, 20)) {
        return false;
    }
    load(clan_lists::rowIds(ranking()));
    // The table exists only after makeTable has succeeded, so this can't move above the check.
    showFX(tableView->position());
    return true;
}

engine::TableViewCell* ViewRanking::cellAt(engine::TableView& table, std::size_t index) {
    const clan_screens::ListCell made = cellFor(table, FormId::RankingUI, false);
    // A row whose player has left the ranking still returns its cell, only without contents from
    // addRow.
    if (const fort::RankUserInfo* const player = clan_lists::entryOfRow(rows, index, ranking()); made.form && player) {
        addRow(*made.form, *player, index);
    }
    return made.cell;
}

void ViewRanking::addRow(UIForm& form, const fort::RankUserInfo& player, std::size_t row) {
    if (UIThreeImage2* const back =
            clan_screens::stretched(form, nullptr, ranking_rules::rowBack(player.currank), 890, 5, 2)) {
        back->setAnchorPoint(engine::Vec2(0, 0));
    }
    clan_screens::atlasText(form, nullptr, ranking_rules::placeText(player.currank), 20, 100, clan_screens::kRight, 10,
                            34);
    // Arrow, number and colour all come from this one result, so they can't disagree about the
    // direction of the change.
    const ranking_rules::Change change = ranking_rules::placeChange(player.currank, player.lastrank);
    at(form.addImage(frameOf(change.arrow), 0), 135, 40);
    if (UIImgFont* const number =
            clan_screens::numberText(form, nullptr, change.number, 18, 60, clan_screens::kCentre, 120, 14)) {
        number->setColor(change.colour.r, change.colour.g, change.colour.b);
    }
    at(form.addImage(frameOf("ui_main_img_exp"), 0), 200, 17);
    clan_screens::numberText(form, nullptr, lumen::formatText("%d", player.curlevel), 22, 80, clan_screens::kCentre,
                             188, 32);
    clan_screens::atlasText(form, nullptr, clan_screens::written(player.uname), 26, 300, clan_screens::kLeft, 280, 32);
    // The row is kept with the button so that lookUp can find it again from the sender alone.
    keepButton(row, at(form.addButton(frameOf("ui_ranking_lookup"), this, &ViewRanking::lookUp, 0), 560, 15));
    at(form.addImage(frameOf("ui_cup"), 0), 690, 15);
    clan_screens::numberText(form, nullptr, lumen::formatText("%d", player.cup), 26, 100, clan_screens::kLeft, 760,
                             30);
}

void ViewRanking::refresh() {
    load(clan_lists::rowIds(ranking()));
}

void ViewRanking::lookUp(engine::Ref* sender) {
    const fort::RankUserInfo* const player = clan_lists::entryOfRow(rows, rowOf(sender), ranking());
    if (!player) {
        engine::logWarning("ranking look-up: the player of that row is no longer ranked");
        return;
    }
    // Copied out first: the calls below may change the ranking, and `player` points into it.
    const int uid = player->uid;
    GameWorld* const world = clan_screens::host();
    // Without a game world the base is still asked for; only the splash and the closing are left
    // out.
    if (world) {
        world->showChgScene(0);
    }
    fort::LogicInfo::getSingleton().viewUserEx(uid);
    // Closing comes last, since this view is part of the ranking UI and nothing of it is used
    // afterwards.
    if (world) {
        world->hideRankingUI();
    }
}

void ViewRanking::showFX(engine::Vec2) {}

void ViewRanking::closeFX() {
    slideOut(-clan_screens::windowSize().width, true);
}
