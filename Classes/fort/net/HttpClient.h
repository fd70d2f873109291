#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "fort/net/BattleUpload.h"
#include "fort/net/RequestJournal.h"
#include "lumen/thread/LockImp.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

namespace fort {

struct BarrackInfo;
struct SoldierUpgradeInfo;
struct TroophousingInfo;

// The one connection to the game server. Requests wait in a first-in,
// first-out queue of which the head alone is handed to the engine's HTTP
// client; a failed head is sent again up to three times, then the queue
// stalls until the return from the background. State-changing requests are
// kept in the offline journal while they wait. Replies are unframed as they
// arrive and dispatched to the server-message hub one per frame (`onIdle`).
//
// A request's credentials are put in front of it each time it goes out, and
// after a login (or registration) the queue waits until that answer has been
// dispatched: its "userinfo" brings the session every later request carries.
// Main thread only.
class HttpClient : public engine::Ref {
public:
    static constexpr int kClientVersion = 1403210;
    // Consecutive failed transfers after which the queue stalls: the first
    // three are sent again, the fourth raises the network-failed notification.
    static constexpr int kStallFailures = 4;
    static constexpr int kConnectTimeoutMs = 10000;
    static constexpr int kReadTimeoutMs = 20000;
    // A longer reply body fails its transfer.
    static constexpr std::size_t kMaxReplyBodyBytes = 8u * 1024u * 1024u;

    // Where the offline journal stands.
    enum JournalState {
        kJournalUndecided = 0,  // after construction
        kJournalWaiting = 1,    // found at start-up, waits for its replay; journalled builders are gated
        kJournalNone = 2,       // none found; ordinary journalling
        kJournalReplaying = 3,  // being queued again; saving writes nothing
        kJournalReplayed = 4,   // replayed; every save also sets the progress text
    };

    // One queued request.
    struct _RequestNode {
        engine::RefPtr<engine::HttpRequest> request;
        std::string path;    // the endpoint script
        std::string params;  // without the common prefix; what the journal keeps
        bool dropOnFail = false;
        bool isPost = false;
        bool journal = false;
        bool credentials = false;
        // A login or registration: the requests behind it wait for its answer.
        bool opensSession = false;
    };

    // The data-pack versions the version check reports.
    struct PackVersions {
        int csv = 0;
        int json = 0;
    };

    static HttpClient& getSingleton();
    // Ends the client: every request is dropped, the engine is told to forget
    // them. The next getSingleton makes a new one. At exit and in tests.
    static void destroySingleton();

    // ----- settings and neighbours ------------------------------------------
    // The server's base address; refused (logged, the old one kept) unless it
    // is an http(s) address ending in "/vellumserv8/".
    bool setBaseAddress(const std::string& address);
    const std::string& baseAddress() const { return m_baseAddress; }
    // The engine client that transfers (not owned; default: the process-wide
    // one). Set it while nothing is queued.
    void setEngineClient(engine::HttpClient* client);
    engine::HttpClient& engineClient() const { return *m_engine; }
    // The platform user id that identifies the player at login; without a
    // source every login is refused.
    void setPlatformUserIdSource(std::function<std::string()> source) { m_platformUserId = std::move(source); }
    // The map scene's scene-ready flag, which gates placing and moving
    // buildings; without a test the scene counts as not ready.
    void setSceneReadyTest(std::function<bool()> test) { m_sceneReady = std::move(test); }
    // The stored data-pack versions; without a source both are 0.
    void setPackVersionsSource(std::function<PackVersions()> source) { m_packVersions = std::move(source); }

    // ----- the queue --------------------------------------------------------
    void doHttpRequest(const std::string& path, const std::string& params, bool dropOnFail, bool journal,
                       bool credentials);
    void doHttpRequestPost(const std::string& path, const std::string& params, bool dropOnFail, bool journal,
                           bool credentials);
    // The wire forms: the URL of a GET and the body of a POST, with and
    // without the credentials prefix.
    std::string makeCommonGetURL(const std::string& path, const std::string& params) const;
    std::string makeCommonGetURLEx(const std::string& path, const std::string& params) const;
    std::string makeCommonPostParam(const std::string& params) const;
    std::string makeCommonPostParamEx(const std::string& params) const;
    // Appends a node and starts the head if the line is free.
    void pushRequest(engine::HttpRequest* request, const std::string& path, const std::string& params,
                     bool dropOnFail, bool isPost, bool journal, bool credentials);
    // The engine's completion: unframes the reply, moves the queue and keeps
    // the reply. A reply over the size limit fails its transfer.
    void onHttpRequestCompleted(engine::HttpRequest* sender, engine::HttpResponse& response);
    // Advances, resends or stalls the queue.
    void onRequestCompleted(engine::HttpResponse& response);
    // The frame step: dispatches at most one kept reply.
    void onIdle();
    // Back from the background: sends the head again; a transfer of it that
    // still runs is cancelled first, so its reply is never dispatched.
    void onResume();
    // The player-state reset: forgets the request in flight (cancelling its
    // transfer) and empties the queue. The journal files stay.
    void resetRequests();

    std::size_t requestCount() const;
    // The queued requests, head first.
    std::vector<_RequestNode> requests() const;
    engine::HttpRequest* inFlight() const { return m_inFlight.get(); }
    int failureCount() const { return m_failureCount; }
    std::size_t pendingReplyCount() const;
    // A login or registration is queued, or its answer not yet dispatched:
    // the session and the own base are on their way.
    bool sessionPending() const;

    // The boot scene, held while it waits for the login. The holder takes a
    // reference of its own, so the scene need not retain itself for it.
    void setBootScene(engine::Ref* scene);
    engine::Ref* bootScene() const { return m_bootScene.get(); }
    // The boot scene's on-release call: lets go of it.
    void onBootSceneRelease();

    // ----- the offline journal ----------------------------------------------
    void save();
    // Start-up check: true when a journal waits (its login already sent).
    bool load();
    // The replay, after the first "initok" of a waiting journal.
    void onProcLoad();
    int journalState() const { return m_journalState; }
    // The start of a run: registration without a stored account, else the
    // journal check, which logs in itself, or the login.
    void startSession();
    // The boot scene's answer to "initok": replays a waiting journal and
    // returns false, or settles the journal state and returns true when the
    // game may start.
    bool onLoginFinished();

    // ----- registration, login and version ----------------------------------
    void reg();
    void login();
    void loginWithUserPlatform(int upid, const std::string& upuid, const std::string& upuname = std::string());
    void checkVer3();
    void checkVer();
    void loginWithDeviceID();

    // ----- player record and miscellany (otherctrl2.php) --------------------
    void payProtectTime(int day);
    void updUserGameTime(int time);
    void updUserInfo();
    void requestGradeGem();
    void requestBattleLog();
    void requestBattleLogDetail(int logid);
    void upddateUserName(const std::string& uname);
    void updUserKeys(const std::string& key0, const std::string& key1, const std::string& key2);
    void updZYVal(int zyval);

    // ----- beginner tasks ---------------------------------------------------
    void updTask();

    // ----- hero cards -------------------------------------------------------
    void randomCard(int cardtype);
    void selectHero(int bagid, int station);
    void unselectHero(int station);
    void skillCZ(int bagid);
    void skillUp(int bagid0, int bagid1, int bagid2, int bagid3, int bagid4, int bagid5);
    void regPlayer(int index, const std::string& uname);
    void addHeroExp(int bagid, int exp);
    void heroJingjie(int bagid);
    void buyhero(int cardid);
    void chgHeroHP(int bagid, int curhp);
    void updateHeroHP(int bagid, int cd, int fullhp);

    // ----- clans ------------------------------------------------------------
    void createClan(const std::string& clanname, const std::string& symbol, const std::string& description,
                    int clantype, int mintrophies, int clanflag);
    void joinAlliance(int clanid);
    void quitAlliance();
    void requestAllianceData(int clanid);
    void dismissAlliance();
    void getAllianceRanking();
    void sendAllianceChat(int clanid, const std::string& chat);
    void sendAllianceRequest(const std::string& chat);
    void requestAllianceChat(int clanid);

    // ----- buildings (buildingctrl3.php); tiles are 0-based here ------------
    void build(int bid, int x, int y);
    void updateBuilding(int x, int y, int lasttime);
    void levelupBuilding(int bid, int x, int y);
    void fastBuilding(int x, int y, int lasttime);
    void removeBuilding(int bid, int x, int y);
    void cancelLevelupBuilding(int bid, int x, int y);

    // ----- economy, army and achievements (buildingctrl2.php) ---------------
    void move(int bx, int by, int ex, int ey);
    void harvest(int x, int y, int restime);
    void updateBarrackInfo(BarrackInfo& barrack);
    void updateTroophousingInfo(TroophousingInfo& housing);
    void subMoney(int m0, int m1, int m2);
    void getGold(int gem);
    void getOil(int gem);
    void addMoney(int m0, int m1, int m2);
    void requestAchievement();
    void chgExp(int leveloff, int exp);

    // ----- other scripts ----------------------------------------------------
    void updateUpgradeSoldier(SoldierUpgradeInfo& info);
    void keeplive();
    void findUser();
    void attackUserEx(int destuid);
    void viewUserEx(int destuid);
    void attackUserFC(int destuid, int msgid);
    void requestMyBattleLog();
    void addBattleLog(int destuid, int star, int offlevel, const BattleUpload& upload);
    // The achievement type 0 to 16; any other sends nothing.
    void requireAchievementAward(int achievement);
    void requestRank();
    void doNeiceTask(int ctrl, int val);
    void requestActivityAward(int type0, int type1, int index);
    void requestCheckAward();
    void startStage(int stage);
    void endStage(int stage, int star);
    void buyTili();
    void refreshTiliTime();
    void refurbishHero();
    void updateHeroHP(int hp);
    void fastHeroHP();
    void requestBagInfo();

private:
    HttpClient();
    ~HttpClient() override;

    // Kinds of request by their flags.
    void sendJournalled(const std::string& path, const std::string& params);
    void sendJournalledPost(const std::string& path, const std::string& params);
    void sendQuery(const std::string& path, const std::string& params);
    void sendQueryPost(const std::string& path, const std::string& params);
    void sendOpen(const std::string& path, const std::string& params);
    void sendSessionOpener(const std::string& path, const std::string& params);
    // Gates: true when the builder must send nothing.
    bool journalGateClosed() const { return m_journalState == kJournalWaiting; }
    bool sceneGateClosed() const { return !m_sceneReady || !m_sceneReady(); }
    // Raises the message number and returns the new value.
    int nextMsgNum();
    // Local time plus the server offset, in seconds.
    int curTime() const;
    std::string commonPrefix(bool credentials) const;

    // A reply kept for the frame step, and whether it answers a login.
    struct KeptReply {
        std::string text;
        bool opensSession = false;
    };

    engine::HttpRequest* makeRequest(const std::string& url, bool isPost);
    // A node of a request made here, its wire form stamped.
    _RequestNode makeNode(const std::string& path, const std::string& params, bool dropOnFail, bool isPost,
                          bool journal, bool credentials);
    static _RequestNode nodeOf(engine::HttpRequest* request, const std::string& path, const std::string& params,
                               bool dropOnFail, bool isPost, bool journal, bool credentials);
    void enqueue(_RequestNode node);
    // The URL of a GET or the body of a POST, with the credentials as they stand now.
    void stampWireForm(const _RequestNode& node) const;
    // Starts the head unless one is in flight, the move to the background
    // runs or a login's answer is awaited.
    void startHeadIfFree();
    void startHead();
    void sendInFlight();
    const _RequestNode* nodeOf(const engine::HttpRequest* request) const;
    // The reply's text; nullopt when refused (logged). A reply over the size
    // limit also clears `succeeded`.
    std::optional<std::string> unframe(const std::string& path, engine::HttpResponse& response, bool& succeeded);
    void advanceQueue(engine::HttpRequest* request, bool succeeded);
    void deliverReply(const std::string& text) const;
    void onFailedHead(engine::HttpRequest* request);
    void popHead(engine::HttpRequest* request);
    void setProgressText() const;
    void replayJournal(const std::vector<JournalRecord>& records);
    std::vector<JournalRecord> journalledRecords() const;

    // Kept replies not yet dispatched; under the response lock.
    std::deque<KeptReply> m_responseTexts;
    std::string m_baseAddress;
    // Oldest first; the head is in flight or about to be; under the request lock.
    std::deque<_RequestNode> m_requests;
    mutable lumen::LockImp m_requestLock;
    engine::RefPtr<engine::HttpRequest> m_inFlight;
    mutable lumen::LockImp m_responseLock;
    engine::RefPtr<engine::Ref> m_bootScene;
    int m_journalState = kJournalUndecided;
    // Consecutive failed transfers since the last success.
    int m_failureCount = 0;
    // A login's answer is kept and not yet dispatched: nothing more goes out.
    bool m_sessionAwaited = false;
    // The journal found at start-up while it waits for its replay.
    std::vector<JournalRecord> m_waitingJournal;

    engine::HttpClient* m_engine = nullptr;
    std::function<std::string()> m_platformUserId;
    std::function<bool()> m_sceneReady;
    std::function<PackVersions()> m_packVersions;
};

}  // namespace fort
