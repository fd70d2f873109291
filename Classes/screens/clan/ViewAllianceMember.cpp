/*
 * Lists the clan's members and lets the player visit one of them. The rows are held as ids taken
 * from the clan manager's member list, and each cell or tap looks its member up again in the
 * current list. A refresh replaces the ids after the members have changed. A tap carries only its
 * row number, so drawing and visiting go through the same lookup and must both cope with a member
 * who is no longer there.
 */
#include "screens/clan/ViewAllianceMember.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/clan/ClanMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/clan/AllianceRules.h"
#include "screens/clan/ClanListRules.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"

namespace {

using clan_screens::at;
using clan_screens::atlasText;
using clan_screens::frameOf;

// Returns a reference to the manager's own list, not a copy: pointers to entries hold only until
// that list changes, so look them up anew for each use.
const std::vector<fort::ClanMember>& members() {
    return fort::ClanMgr::getSingleton().m_members;
}

}  // namespace

ViewAllianceMember* ViewAllianceMember::create(float width, float height) {
    return engine::createInitialized<ViewAllianceMember>(width, height);
}

// The table must be made before the ids are loaded into it, and a failure of either base step ends
// the setup there.
bool ViewAllianceMember::init(float width, float height) {
    // The first member received on top.
    if (!DialogList::init() ||
        !makeTable(engine::Size(width, height), engine::ScrollView::Direction::Vertical, true, 145, 25)) {
        return false;
    }
    load(clan_lists::rowIds(members()));
    addHolder();
    return true;
}

engine::TableViewCell* ViewAllianceMember::cellAt(engine::TableView& table, std::size_t index) {
    const clan_screens::ListCell made = cellFor(table, FormId::AllianceUI, true);
    // The form may be missing and the lookup may find no member. The cell is then returned without
    // a new row being added, so the table still gets its answer.
    if (const fort::ClanMember* const member = clan_lists::entryOfRow(rows, index, members()); made.form && member) {
        addRow(*made.form, *member, index);
    }
    return made.cell;
}

void ViewAllianceMember::addRow(UIForm& form, const fort::ClanMember& member, std::size_t row) {
    clan_screens::stretched(form, nullptr, "ui_alliance_back4", 628, 1, 2);
    at(form.addImage(frameOf("ui_main_img_exp"), 0), 15, 17);
    atlasText(form, nullptr, lumen::formatText("%d", member.curlevel), 24, 100, clan_screens::kCentre, -7, 33);
    atlasText(form, nullptr, alliance_rules::memberTitle(member.rightcode), 30, 300, clan_screens::kLeft, 90, 46);
    atlasText(form, nullptr, clan_screens::written(member.uname), 20, 300, clan_screens::kLeft, 90, 14);
    if (UIImage* const cup = at(form.addImage(frameOf("ui_cup"), 0), 330, 15)) {
        cup->setScale(0.8f);
    }
    atlasText(form, nullptr, lumen::formatText("%d", member.cup), 30, 200, clan_screens::kCentre, 360, 28);
    if (UIButton* const button =
            at(form.addButton(frameOf("ui_alliance_btn_bf"), this, &ViewAllianceMember::visit, 0), 515, 15)) {
        // The button carries the row number rather than a pointer to the member, which could
        // dangle after an update. visit casts it back and repeats the lookup.
        button->setData(static_cast<std::int32_t>(row));
    }
}

void ViewAllianceMember::refresh() {
    load(clan_lists::rowIds(members()));
}

void ViewAllianceMember::visit(engine::Ref* sender) {
    const auto* const button = dynamic_cast<const UIButton*>(sender);
    // Null covers two cases: the sender is not a button, or the row has no member any more. Both
    // end in the warning and leave the scene as it is.
    const fort::ClanMember* const member =
        button ? clan_lists::entryOfRow(rows, static_cast<std::size_t>(button->getData()), members()) : nullptr;
    if (!member) {
        engine::logWarning("visit: the member of that row is no longer listed");
        return;
    }
    // Copied before the calls below, because the member pointer leads into the manager's list and
    // need not outlast a change there.
    const int uid = member->uid;
    GameWorld* const world = clan_screens::host();
    if (world) {
        world->showChgScene(0);
    }
    fort::LogicInfo::getSingleton().viewUserEx(uid);
    // Hiding the window comes last, since this list belongs to it; nothing after this point
    // touches the object.
    if (world) {
        world->hideAllianceUI();
    }
}

// Enters from one window width left of the origin, after the pause. closeFX leaves towards the
// right at full size, so the list crosses the screen in one direction.
void ViewAllianceMember::showFX(engine::Vec2 target) {
    slideIn(-clan_screens::windowSize().width, target, true);
}

void ViewAllianceMember::closeFX() {
    slideOut(clan_screens::windowSize().width, false);
}
