/*
 * Upgrades the selected building directly as long as the dialog table has no factory for the
 * upgrade form, and steps aside once it has one.
 */
#include "shell/PendingUpLevelUI.h"

#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "shell/DialogTable.h"
#include "shell/MsgUI_break.h"

namespace pending {

bool upgradeWithoutDialog() {
    if (dialogRow(FormId::UpLevelUI).factory) {
        return false;
    }
    fort::Building* const building = fort::PlayerScene::getSingleton().curBuilding;
    if (!building) {
        // Still true with nothing selected: the press counts as handled.
        return true;
    }
    int missing = 0;
    const int result = fort::LogicInfo::getSingleton().upLevel(building, missing);
    if (result != fort::LogicInfo::kBuildDone) {
        MsgUI_break::show(result, lumen::formatText("%d", missing), nullptr, MsgUI_break::kRetryUpgrade);
    }
    return true;
}

}  // namespace pending
