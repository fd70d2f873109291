/*
 * Carries requests that are still queued when a run ends over to the next one. startSession()
 * calls load(), which takes the stored records into m_waitingJournal and logs in; when that login
 * finishes, onLoginFinished() hands over to onProcLoad(), which queues the records again, adds a
 * second login and saves. m_journalState tells each step how far this has come, and m_requestLock
 * is held while the queue and the waiting records change.
 */
#include "engine/base/Log.h"
#include "fort/net/HttpClient.h"
#include "fort/net/JournalFiles.h"
#include "fort/net/ParamText.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/ViewStringMgr.h"
#include "lumen/thread/AutoLock.h"

namespace fort {

namespace {

constexpr const char* kConnectingTextKey = "ljfwq";
constexpr const char* kUpdatingText = "更新数据...";

}  // namespace

std::vector<JournalRecord> HttpClient::journalledRecords() const {
    std::vector<JournalRecord> records;
    // Takes no lock itself: save() holds m_requestLock around the call.
    for (const _RequestNode& node : m_requests) {
        if (node.journal) {
            records.push_back(JournalRecord{node.isPost, node.path, node.params});
        }
    }
    return records;
}

void HttpClient::save() {
    // In mid-replay the queue holds only part of the journal, and writing it would overwrite the
    // records not yet queued. onProcLoad() saves once they all are.
    if (m_journalState == kJournalReplaying) {
        return;
    }
    const lumen::AutoLock lock(m_requestLock);
    if (m_journalState == kJournalReplayed) {
        setProgressText();
    }
    // While an earlier run's journal waits, it stays in front of what this
    // run journals, so neither is lost.
    std::vector<JournalRecord> records = m_journalState == kJournalWaiting ? m_waitingJournal
                                                                           : std::vector<JournalRecord>();
    for (JournalRecord& record : journalledRecords()) {
        records.push_back(std::move(record));
    }
    writeJournalFiles(records);
}

void HttpClient::setProgressText() const {
    LogicInfo& state = LogicInfo::getSingleton();
    int percent = 0;
    // With a total of 20 and 5 requests left the ratio is 0.25 and the text shows 75%. A queue
    // longer than the total is clamped to 0%, and a total of 0 skips the division.
    if (state.m_journalTotal != 0) {
        float ratio = static_cast<float>(m_requests.size()) / static_cast<float>(state.m_journalTotal);
        ratio = ratio < 0.0f ? 0.0f : (ratio > 1.0f ? 1.0f : ratio);
        percent = static_cast<int>((1.0f - ratio) * 100.0f);
    }
    state.m_loadingText = formatParams("update... %d%%", percent);
}

bool HttpClient::load() {
    LogicInfo::getSingleton().m_loadingText = lumen::ViewStringMgr::getSingleton().getValue(kConnectingTextKey);
    const lumen::AutoLock lock(m_requestLock);
    StoredJournal stored = readJournalFiles();
    m_journalState = kJournalNone;
    // False leaves the login to startSession(); on true it has already been sent from here.
    if (stored.records.empty()) {
        return false;
    }
    engine::logInfo("journal: %zu requests of an earlier run wait", stored.records.size());
    m_waitingJournal = std::move(stored.records);
    m_journalState = kJournalWaiting;
    login();
    return true;
}

void HttpClient::onProcLoad() {
    LogicInfo& state = LogicInfo::getSingleton();
    const lumen::AutoLock lock(m_requestLock);
    // The journal that load() found; read afresh when called on another road.
    std::vector<JournalRecord> records =
        m_journalState == kJournalWaiting ? std::move(m_waitingJournal) : readJournalFiles().records;
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_waitingJournal.clear();
    state.m_journalTotal = static_cast<int>(records.size());
    state.m_loadingText = kUpdatingText;
    // Set before anything is queued, so that save() does nothing until the replay is complete.
    m_journalState = kJournalReplaying;
    if (records.empty()) {
        login();
        m_journalState = kJournalReplayed;
        return;
    }
    replayJournal(records);
    // Behind every replayed request, so the server answers after applying them.
    login();
    // Must come before save(), which returns at once while the state is kJournalReplaying. save()
    // also takes m_requestLock again, so the lock has to allow the same thread twice.
    m_journalState = kJournalReplayed;
    save();
}

void HttpClient::replayJournal(const std::vector<JournalRecord>& records) {
    engine::logInfo("journal: replaying %zu requests", records.size());
    for (const JournalRecord& record : records) {
        if (record.isPost) {
            doHttpRequestPost(record.path, record.params, false, true, true);
        } else {
            doHttpRequest(record.path, record.params, false, true, true);
        }
    }
}

void HttpClient::startSession() {
    if (LogicInfo::getSingleton().m_localUID == 0) {
        reg();
        return;
    }
    if (!load()) {
        login();
    }
}

// False means that this login only started the replay and another login is queued behind it, so
// the caller should not go on yet.
bool HttpClient::onLoginFinished() {
    if (m_journalState == kJournalWaiting) {
        onProcLoad();
        return false;
    }
    if (m_journalState == kJournalReplaying) {
        m_journalState = kJournalNone;
    }
    return true;
}

}  // namespace fort
