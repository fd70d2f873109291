#pragma once

#include <json/json.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One game request as the loopback server received it.
struct RecordedRequest {
    int seq = 0;
    std::string script;
    std::string method;  // "GET" or "POST"
    int ctrl = -1;       // -1 when the request had no numeric "ctrl"
    std::map<std::string, std::string> params;  // URL-decoded
    std::string raw;     // the query or body text as sent

    // The decoded value, "" when the key is missing.
    std::string param(const std::string& key) const;
};

enum class ServerFault {
    Drop,             // close the connection without an answer
    Status,           // answer with `status`
    Slow,             // wait `delayMs`, then answer as usual
    BadLength,        // length text that is not a number
    HugeLength,       // declared length `length`, far beyond the text
    BadStream,        // bytes that are not a zlib stream
    TruncatedStream,  // a zlib stream cut short
    NotObject,        // JSON that is not an object
    LyingBatch,       // a batch whose count is `nums` (-1: two more than it holds)
};

struct InjectedFault {
    static InjectedFault of(ServerFault kind) {
        InjectedFault fault;
        fault.kind = kind;
        return fault;
    }
    static InjectedFault slow(int delayMs) {
        InjectedFault fault = of(ServerFault::Slow);
        fault.delayMs = delayMs;
        return fault;
    }
    static InjectedFault errorStatus(int code) {
        InjectedFault fault = of(ServerFault::Status);
        fault.status = code;
        return fault;
    }
    // Only for requests to this script (and ctrl, unless -1).
    InjectedFault on(const std::string& onScript, int onCtrl = -1) const {
        InjectedFault fault = *this;
        fault.script = onScript;
        fault.ctrl = onCtrl;
        return fault;
    }

    ServerFault kind = ServerFault::Drop;
    std::string script;  // empty: any script
    int ctrl = -1;       // -1: any ctrl
    int times = 1;
    int status = 500;
    int delayMs = 0;
    long long length = 2147483647;
    int nums = -1;
};

// The local game server (server/vellum_server.py) as a child
// process on 127.0.0.1 and a free port, with its control interface on for a
// token drawn at the start (in the child's environment, sent with every
// control call). The server ends with this object, and on its own should the
// test process die.
class LoopbackServer {
public:
    LoopbackServer();
    // The world kept in that SQLite file (made when missing), as a player's is.
    explicit LoopbackServer(const std::string& worldFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    // "http://127.0.0.1:PORT/vellumserv8/"
    std::string baseUrl() const;
    std::string url(const std::string& scriptAndQuery) const { return baseUrl() + scriptAndQuery; }

    // Scripted answers for the next request that matches (script "": any,
    // ctrl -1: any), each used `times` times, in the order scripted.
    bool scriptReply(const std::string& script, int ctrl, const Json::Value& message, int times = 1);
    bool scriptBatch(const std::string& script, int ctrl, const std::vector<Json::Value>& messages);
    // A text framed as it stands (need not be JSON).
    bool scriptText(const std::string& script, int ctrl, const std::string& text);
    // A body sent byte for byte, without framing.
    bool scriptBody(const std::string& script, int ctrl, const std::string& bytes);
    // A message added to the next matching reply.
    bool push(const Json::Value& message, const std::string& script = "", int ctrl = -1);
    bool injectFault(const InjectedFault& fault);
    // A data pack the version check offers to clients with an older version.
    bool setPack(const std::string& name, int version, const std::string& bytes);
    bool setVersionAccepted(bool accepted, const std::string& updateUrl = "");
    // The name new accounts start with, so that they reach the home base.
    bool setStarterName(const std::string& name);
    // New accounts start with the tutorial done, on the developed starter
    // base and past the check-in's seven days (else: a new player's first
    // start, server/tutorial.py).
    bool finishTutorial();
    // Moves the server's clock on by that many seconds (jobs, research,
    // recovery and the calendar follow it); the client's clock stays.
    bool advanceClock(int seconds);
    // Stops the server's clock: from now on only advanceClock moves it.
    bool stopClock();

    std::vector<RecordedRequest> requests() const;
    // Waits, bounded by `limit`, until the server has received `count` requests.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit) const;
    // The accounts in the server's memory (uid, sid, handle, uname, buildings, ...).
    Json::Value accounts() const;
    bool clearRequests();
    // Forgets accounts, scripts, faults and the record.
    bool reset();

    // Any control action; nullopt when the server did not answer 200.
    std::optional<Json::Value> control(const std::string& method, const std::string& action,
                                       const Json::Value& body = Json::Value(Json::objectValue)) const;

private:
    bool start(const std::string& worldFile);
    void stop();
    bool post(const std::string& action, const Json::Value& body);

    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    int m_port = 0;
    std::string m_token;
};

}  // namespace testing_support
