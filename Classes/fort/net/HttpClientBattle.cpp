// Keep-alive, opponents and battle logs, the battle upload, awards,
// activities, stages and stamina.
#include <zlib.h>

#include "engine/base/Log.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ParamText.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/Base32.h"
#include "fort/util/Utils.h"

namespace fort {

namespace {

// Builds the requests for keep-alive, opponents, battle logs, awards and stages, and passes them
// to the shared send helpers or, for the keep-alive, straight to doHttpRequest. The battle upload
// takes the longest path: its two byte blocks are compressed, turned into Base32 text and appended
// to the numeric fields before posting. Some methods also change LogicInfo at once, without
// waiting for a reply: the attack log is cleared before it is requested, and gems are deducted
// when stamina is bought.
constexpr const char* kWarScript = "warctrl2.php";
constexpr const char* kBattleLogScript = "vellum_otherctrl3.php";
constexpr const char* kActivityScript = "vellum_activityctrl.php";
constexpr const char* kStageScript = "vellum_stagectrl.php";
constexpr std::size_t kBattleResultBytes = 272;
// Used both for the gem field of the request and for the local deduction in buyTili, so the two
// amounts stay equal.
constexpr int kStaminaGemPrice = 5;

// zlib at the default level, Base32 of that; nullopt when zlib refuses.
std::optional<std::string> packForUpload(const engine::Bytes& data) {
    // compressBound never falls short, whatever the input.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> packed(size);
    // size goes in as the capacity of the buffer and comes back as the number of bytes written.
    if (compress(packed.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK) {
        return std::nullopt;
    }
    // Cuts the buffer to the compressed length; otherwise the unused zero bytes at its end would
    // be encoded and sent too.
    packed.resize(size);
    return EncodeBase32(packed);
}

}  // namespace

// Does nothing before login. It calls doHttpRequest directly because none of the send helpers sets
// the first flag.
void HttpClient::keeplive() {
    if (!LogicInfo::getSingleton().m_loggedIn) {
        return;
    }
    doHttpRequest("keeplive.php", "ctrl=1", true, false, true);
}

void HttpClient::findUser() {
    sendQuery(kWarScript, "ctrl=1");
}

void HttpClient::attackUserEx(int destuid) {
    sendQuery(kWarScript, formatParams("ctrl=3&destuid=%d", destuid));
}

void HttpClient::viewUserEx(int destuid) {
    sendQuery(kWarScript, formatParams("ctrl=4&destuid=%d", destuid));
}

void HttpClient::attackUserFC(int destuid, int msgid) {
    sendQuery(kWarScript, formatParams("ctrl=5&destuid=%d&msgid=%d", destuid, msgid));
}

// Counterpart of requestBattleLog: this one empties the attack log before asking, so old entries
// are gone even if no answer comes.
void HttpClient::requestMyBattleLog() {
    LogicInfo::getSingleton().m_attackLogs.clear();
    sendQueryPost(kBattleLogScript, "ctrl=1");
}

// Both blocks are packed before nextMsgNum is called, so a compression failure sends nothing and
// takes no message number. The result block must be exactly 272 bytes, while the detail block has
// no fixed size here.
void HttpClient::addBattleLog(int destuid, int star, int offlevel, const BattleUpload& upload) {
    if (journalGateClosed()) {
        return;
    }
    ENGINE_CHECK(upload.result.size() == kBattleResultBytes, "a battle result is 272 bytes");
    const std::optional<std::string> result = packForUpload(upload.result);
    const std::optional<std::string> detail = packForUpload(upload.detail);
    if (!result || !detail) {
        engine::logError("battle upload: the battle data could not be compressed; nothing is sent");
        return;
    }
    std::string params = formatParams(
        "ctrl=2&destuid=%d&star=%d&offlevel=%d&wall=%d&townhall=%d&worker=%d&mortar=%d&gold=%d&oil=%d&msgnums=%d"
        "&clientver=%d",
        destuid, star, offlevel, upload.wall, upload.townhall, upload.worker, upload.mortar, upload.gold, upload.oil,
        nextMsgNum(), kClientVersion);
    params += "&result=" + *result + "&detail=" + *detail;
    sendJournalledPost(kBattleLogScript, params);
}

// The server is sent the achievement's text key, not its number. A type without a key is logged
// and dropped before a message number is taken.
void HttpClient::requireAchievementAward(int achievement) {
    if (journalGateClosed()) {
        return;
    }
    const char* const key = getAchievementString(achievement);
    if (!key) {
        engine::logWarning("achievement award: no achievement of type %d", achievement);
        return;
    }
    sendJournalled("achievementctrl.php", formatParams("ctrl=1&achievement=%s&msgnums=%d", key, nextMsgNum()));
}

void HttpClient::requestRank() {
    sendQuery("rankctrl2.php", "ctrl=2&type=cup");
}

// The caller chooses ctrl here, whereas the neighbouring builders fix it, so the value passed
// selects the server action.
void HttpClient::doNeiceTask(int ctrl, int val) {
    sendJournalled("vellum_awardctrl.php", formatParams("ctrl=%d&val=%d&msgnums=%d", ctrl, val, nextMsgNum()));
}

void HttpClient::requestActivityAward(int type0, int type1, int index) {
    sendJournalled(kActivityScript, formatParams("ctrl=1&type0=%d&type1=%d&index=%d&msgnums=%d", type0, type1, index,
                                                 nextMsgNum()));
}

void HttpClient::requestCheckAward() {
    sendJournalled(kActivityScript, formatParams("ctrl=2&msgnums=%d", nextMsgNum()));
}

void HttpClient::startStage(int stage) {
    sendJournalled(kStageScript, formatParams("ctrl=1&msgnums=%d&stage=%d", nextMsgNum(), stage));
}

void HttpClient::endStage(int stage, int star) {
    sendJournalled(kStageScript, formatParams("ctrl=2&msgnums=%d&stage=%d&star=%d", nextMsgNum(), stage, star));
}

// The balance drops as soon as the request is handed over: 12 gems become 7, and MoneyChanged is
// sent after the subtraction so that listeners read the new amount. The balance is not compared
// with the price here, so callers need at least 5 gems for it to stay at zero or above.
void HttpClient::buyTili() {
    sendJournalled(kStageScript, formatParams("ctrl=3&gem=%d&msgnums=%d", kStaminaGemPrice, nextMsgNum()));
    LogicInfo::getSingleton().m_myInfo.gem -= kStaminaGemPrice;
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
}

// Uses the same ctrl=3 as buyTili but with gem=0, and leaves the local balance untouched.
void HttpClient::refreshTiliTime() {
    sendJournalled(kStageScript, formatParams("ctrl=3&gem=0&msgnums=%d", nextMsgNum()));
}

}  // namespace fort
