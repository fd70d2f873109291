/*
 * A Python server runs as a child process and is driven over HTTP. start() wires two pipes to it:
 * the first line of its output carries the port, and closing its input tells it to end. The
 * scripting, fault and configuration methods build a JSON object and hand it through post() to
 * control(), which sends it with the token and turns any failure into an empty result. The read
 * methods use control() directly. The destructor runs stop(), which also clears up after a failed
 * start.
 */
#include "LoopbackServer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "Paths.h"

extern char** environ;

namespace testing_support {

namespace {

constexpr int kStartLimitMs = 15000;
// How long stop() waits for the child to end by itself before killing it.
constexpr int kStopLimitMs = 5000;
constexpr const char* kTokenVariable = "VELLUM_CONTROL_TOKEN";

std::string serverScript() {
    return sourceDir() + "/server/vellum_server.py";
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Standard base64 with padding: each three bytes become four characters of six bits each. A single
// "M" (77) takes the tail branch and gives 77 >> 2 = 19, "T", then (77 & 3) << 4 = 16, "Q", so the
// text is "TQ==".
std::string base64(const std::string& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        text += alphabet[(v >> 6) & 63];
        text += alphabet[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

// The words sent as "kind" in a fault request, so a new enumerator needs its word here as well.
const char* faultName(ServerFault kind) {
    switch (kind) {
        case ServerFault::Drop: return "drop";
        case ServerFault::Status: return "status";
        case ServerFault::Slow: return "slow";
        case ServerFault::BadLength: return "bad_length";
        case ServerFault::HugeLength: return "huge_length";
        case ServerFault::BadStream: return "bad_stream";
        case ServerFault::TruncatedStream: return "truncated_stream";
        case ServerFault::NotObject: return "not_object";
        case ServerFault::LyingBatch: return "lying_batch";
    }
    return "";
}

// The part of a request body that says which game requests it applies to. An unrestricted side is
// left out altogether instead of being sent as "" or -1; ctrl 0 is a real value and is sent.
Json::Value matchFields(const std::string& script, int ctrl) {
    Json::Value fields(Json::objectValue);
    if (!script.empty()) {
        fields["script"] = script;
    }
    if (ctrl >= 0) {
        fields["ctrl"] = ctrl;
    }
    return fields;
}

// libcurl's write callback, which may run several times for one answer. Returning anything but the
// full byte count would make libcurl abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Reads the first line of the child's output, bounded in time.
std::string readLine(int fd, int limitMs) {
    std::string line;
    while (line.find('\n') == std::string::npos) {
        pollfd waiting{fd, POLLIN, 0};
        // The limit starts anew for each chunk. A timeout, an error or an end of output before the
        // newline all give an empty line, which start() then reads as port 0.
        if (::poll(&waiting, 1, limitMs) <= 0) {
            return {};
        }
        char chunk[64];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            return {};
        }
        line.append(chunk, static_cast<std::size_t>(got));
    }
    return line.substr(0, line.find('\n'));
}

// A token for one server's control interface, drawn afresh each start.
std::string freshToken() {
    std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) {
        // Each digit carries four bits, so the token holds 32 * 4 = 128 bits.
        token += digits[device() % 16];
    }
    return token;
}

// The test's environment with the token added: the environment, unlike the
// command line, is not readable by other local users.
std::vector<std::string> environmentWith(const std::string& token) {
    const std::string prefix = std::string(kTokenVariable) + "=";
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // An inherited variable of the same name is left out, since with two entries the child
        // might pick up the old value.
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) {
            variables.emplace_back(*entry);
        }
    }
    variables.push_back(prefix + token);
    return variables;
}

RecordedRequest recordedFrom(const Json::Value& entry) {
    RecordedRequest request;
    request.seq = entry["seq"].asInt();
    request.script = entry["script"].asString();
    request.method = entry["method"].asString();
    // Checked first because asInt() throws on text that is not a number, and a request may carry
    // no usable "ctrl".
    request.ctrl = entry["ctrl"].isInt() ? entry["ctrl"].asInt() : -1;
    request.raw = entry["raw"].asString();
    const Json::Value& params = entry["params"];
    for (const std::string& key : params.getMemberNames()) {
        request.params[key] = params[key].asString();
    }
    return request;
}

}  // namespace

std::string RecordedRequest::param(const std::string& key) const {
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
}

LoopbackServer::LoopbackServer() : LoopbackServer(std::string()) {}

LoopbackServer::LoopbackServer(const std::string& worldFile) {
    // A failed start leaves no exception, only running() == false; stop() releases whatever pipes
    // and process had been set up by then.
    if (!start(worldFile)) {
        stop();
    }
}

LoopbackServer::~LoopbackServer() {
    stop();
}

bool LoopbackServer::start(const std::string& worldFile) {
    const std::string script = serverScript();
    if (!fileExists(script)) {
        return false;
    }
    int input[2];
    int output[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. If the child inherited the
    // write end of its own input, it would never see that input close. The copies that dup2 makes
    // at descriptors 0 and 1 lose the flag and so survive the exec.
    if (::pipe2(input, O_CLOEXEC) != 0) {
        return false;
    }
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // argv takes pointers to mutable characters, so each word is a named string that has to live,
    // unchanged, until the spawn call returns.
    std::string python = "python3";
    std::string noCache = "-B";
    std::string portFlag = "--port";
    std::string anyPort = "0";
    std::string controlFlag = "--control";
    std::string scriptPath = script;
    std::string worldFlag = "--world";
    std::string world = worldFile;
    std::vector<char*> argv = {python.data(),  noCache.data(), scriptPath.data(),
                               portFlag.data(), anyPort.data(), controlFlag.data()};
    if (!world.empty()) {
        argv.push_back(worldFlag.data());
        argv.push_back(world.data());
    }
    argv.push_back(nullptr);
    m_token = freshToken();
    std::vector<std::string> variables = environmentWith(m_token);
    std::vector<char*> envp;
    // The pointers refer into the strings of variables, so that vector must not change after this
    // loop.
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const int spawned = ::posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // The write end stays open for as long as the server should run. The kernel closes it if the
    // test process dies, which is how the child learns of that too.
    m_stdin = input[1];
    m_stdout = output[0];
    if (spawned != 0) {
        // After a failed spawn the value of m_pid is unspecified, and stop() would otherwise wait
        // for or kill a process that is not ours.
        m_pid = -1;
        return false;
    }
    // Blocks until the server has printed its port, which can only be known after it has bound
    // one. Text that is not a number becomes 0 and counts as a failed start.
    const std::string line = readLine(m_stdout, kStartLimitMs);
    m_port = std::atoi(line.c_str());
    return m_port > 0;
}

// May be called repeatedly: each descriptor and the process id are reset once released. The port
// goes first, so that control() refuses from then on.
void LoopbackServer::stop() {
    m_port = 0;
    if (m_stdin >= 0) {
        ::close(m_stdin);  // the server ends when its input closes
        m_stdin = -1;
    }
    if (m_pid > 0) {
        int waitedMs = 0;
        // With WNOHANG the result is 0 while the child still runs. The loop looks every 10 ms,
        // about 500 times, before it kills the child; the blocking wait after that reaps it, so no
        // zombie remains.
        while (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (waitedMs >= kStopLimitMs) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
                break;
            }
            ::poll(nullptr, 0, 10);
            waitedMs += 10;
        }
        m_pid = -1;
    }
    // The output pipe closes only after the child is gone, since a child still writing while it
    // shuts down would otherwise get SIGPIPE.
    if (m_stdout >= 0) {
        ::close(m_stdout);
        m_stdout = -1;
    }
}

std::string LoopbackServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/vellumserv8/";
}

// One blocking HTTP exchange with its own curl handle. A stopped server, a transport error, a
// status other than 200 and an answer that is not JSON all give nullopt, so callers cannot tell
// them apart.
std::optional<Json::Value> LoopbackServer::control(const std::string& method, const std::string& action,
                                                   const Json::Value& body) const {
    if (!running()) {
        return std::nullopt;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        return std::nullopt;
    }
    const std::string address = "http://127.0.0.1:" + std::to_string(m_port) + "/_control/" + action;
    Json::StreamWriterBuilder writer;
    // An empty indentation writes the JSON on one line.
    writer["indentation"] = "";
    const std::string payload = Json::writeString(writer, body);
    std::string answer;
    const std::string authorization = "Authorization: Bearer " + m_token;
    curl_slist* headers = curl_slist_append(nullptr, authorization.c_str());
    // libcurl keeps the pointer and does not copy the list, so it is freed only after the handle
    // has been cleaned up.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    // Keeps libcurl from using signals for its timeouts, which could disturb the test process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    // This caps the whole call, including the time the server holds back its answer in
    // waitForRequests, so a longer limit there ends after 60 seconds with false.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 60000L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    if (method == "POST") {
        // The size has to be set before COPYPOSTFIELDS, because libcurl copies that many bytes at
        // once and would otherwise measure the text with strlen. For any method but POST the body
        // is ignored.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(payload.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, payload.c_str());
    }
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (code != CURLE_OK || status != 200) {
        return std::nullopt;
    }
    Json::Value parsed;
    std::istringstream in(answer);
    std::string errors;
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &parsed, &errors)) {
        return std::nullopt;
    }
    return parsed;
}

bool LoopbackServer::post(const std::string& action, const Json::Value& body) {
    return control("POST", action, body).has_value();
}

// The four script methods share the "reply" action and differ in the field that carries the
// content: "message", "messages", "text" or "body_b64".
bool LoopbackServer::scriptReply(const std::string& script, int ctrl, const Json::Value& message, int times) {
    Json::Value fields = matchFields(script, ctrl);
    fields["message"] = message;
    fields["times"] = times;
    return post("reply", fields);
}

bool LoopbackServer::scriptBatch(const std::string& script, int ctrl, const std::vector<Json::Value>& messages) {
    Json::Value fields = matchFields(script, ctrl);
    fields["messages"] = Json::Value(Json::arrayValue);
    for (const Json::Value& message : messages) {
        fields["messages"].append(message);
    }
    return post("reply", fields);
}

bool LoopbackServer::scriptText(const std::string& script, int ctrl, const std::string& text) {
    Json::Value fields = matchFields(script, ctrl);
    fields["text"] = text;
    return post("reply", fields);
}

bool LoopbackServer::scriptBody(const std::string& script, int ctrl, const std::string& bytes) {
    Json::Value fields = matchFields(script, ctrl);
    // Base64 because a JSON string cannot carry arbitrary bytes such as a compressed stream.
    fields["body_b64"] = base64(bytes);
    return post("reply", fields);
}

bool LoopbackServer::push(const Json::Value& message, const std::string& script, int ctrl) {
    Json::Value fields = matchFields(script, ctrl);
    fields["message"] = message;
    return post("push", fields);
}

bool LoopbackServer::injectFault(const InjectedFault& fault) {
    Json::Value fields = matchFields(fault.script, fault.ctrl);
    fields["kind"] = faultName(fault.kind);
    fields["times"] = fault.times;
    fields["status"] = fault.status;
    fields["delay_ms"] = fault.delayMs;
    // The cast picks one Json::Value constructor; where Int64 is long, a plain long long would be
    // ambiguous.
    fields["length"] = static_cast<Json::Int64>(fault.length);
    // A negative count is left out, which leaves the choice of the false count to the server.
    if (fault.nums >= 0) {
        fields["nums"] = fault.nums;
    }
    return post("fault", fields);
}

bool LoopbackServer::setPack(const std::string& name, int version, const std::string& bytes) {
    Json::Value fields(Json::objectValue);
    fields["name"] = name;
    fields["ver"] = version;
    fields["data_b64"] = base64(bytes);
    return post("pack", fields);
}

// This and the next two setters post to the same "config" action, each with only its own fields.
bool LoopbackServer::setVersionAccepted(bool accepted, const std::string& updateUrl) {
    Json::Value fields(Json::objectValue);
    fields["verok"] = accepted ? 1 : 0;
    fields["url"] = updateUrl;
    return post("config", fields);
}

bool LoopbackServer::setStarterName(const std::string& name) {
    Json::Value fields(Json::objectValue);
    fields["starter_name"] = name;
    return post("config", fields);
}

bool LoopbackServer::finishTutorial() {
    Json::Value fields(Json::objectValue);
    fields["finished_tutorial"] = true;
    return post("config", fields);
}

bool LoopbackServer::advanceClock(int seconds) {
    Json::Value fields(Json::objectValue);
    fields["advance"] = seconds;
    return post("clock", fields);
}

bool LoopbackServer::stopClock() {
    Json::Value fields(Json::objectValue);
    fields["stopped"] = true;
    return post("clock", fields);
}

// An empty result can mean that no request was recorded or that the control call failed.
std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::vector<RecordedRequest> record;
    if (const auto answer = control("GET", "requests")) {
        for (const Json::Value& entry : (*answer)["requests"]) {
            record.push_back(recordedFrom(entry));
        }
    }
    return record;
}

bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    // The server does the waiting, so there is no polling here. A count of 3 and a limit of 2000
    // ms ask for "requests?wait_for=3&timeout_ms=2000", and "complete" in the answer tells whether
    // the count was reached.
    const std::string action =
        "requests?wait_for=" + std::to_string(count) + "&timeout_ms=" + std::to_string(limit.count());
    const auto answer = control("GET", action);
    return answer && (*answer)["complete"].asBool();
}

Json::Value LoopbackServer::accounts() const {
    const auto answer = control("GET", "accounts");
    // A failed call gives an empty array, so callers can loop over the result without a check.
    return answer ? (*answer)["accounts"] : Json::Value(Json::arrayValue);
}

bool LoopbackServer::clearRequests() {
    return post("clear_requests", Json::Value(Json::objectValue));
}

bool LoopbackServer::reset() {
    return post("reset", Json::Value(Json::objectValue));
}

}  // namespace testing_support
