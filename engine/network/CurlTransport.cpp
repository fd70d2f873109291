/*
 * Runs one HTTP transfer at a time on the calling thread and blocks until it ends. An easy handle
 * is set up for each transfer and driven through a multi handle that lives as long as the
 * transport. Reply bytes go through a callback straight into the result, while the loop watches
 * the abort flag and the read deadline. An error set in the loop ends the transfer early;
 * otherwise curl's own result code decides the outcome.
 */
#include "engine/network/CurlTransport.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The longest the loop waits on the network before it looks at the abort flag
// and the read deadline again; `wake` cuts it short.
constexpr int kPollSliceMs = 100;

void initialiseCurlOnce() {
    // Global set-up is shared by the whole process; call_once also makes a second transport built
    // at the same time wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Points into the result being built in perform, so both must outlive the easy handle.
struct ReplySink {
    Bytes* body = nullptr;
    std::size_t limit = 0;
    bool overflowed = false;
};

std::size_t appendReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    const std::size_t length = size * count;
    // Curl delivers the body in pieces, so the total is tested before each is added. With a limit
    // of 1000 and 900 bytes held, a piece of 200 is refused whole.
    if (sink->body->size() + length > sink->limit) {
        sink->overflowed = true;
        return 0;  // ends the transfer with a write error
    }
    sink->body->insert(sink->body->end(), data, data + length);
    return length;
}

// Owns one easy handle and its header list for the length of a transfer.
class EasyTransfer {
public:
    EasyTransfer(const HttpTransfer& transfer, ReplySink& sink) : m_easy(curl_easy_init()) {
        if (m_easy) {
            configure(transfer, sink);
        }
    }
    ~EasyTransfer() {
        // The handle goes first because curl keeps a pointer to the header list and does not copy
        // it. Both calls accept null.
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }
    EasyTransfer(const EasyTransfer&) = delete;
    EasyTransfer& operator=(const EasyTransfer&) = delete;

    CURL* handle() const { return m_easy; }

private:
    void configure(const HttpTransfer& transfer, ReplySink& sink) {
        curl_easy_setopt(m_easy, CURLOPT_URL, transfer.url.c_str());
        // Keeps curl from using signals for time-outs, which do not mix with worker threads.
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect comes back to the caller as an ordinary reply with its 3xx status.
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.connectTimeoutMs));
        // A backstop only; the read deadline is kept by the poll loop.
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(transfer.connectTimeoutMs + transfer.readTimeoutMs));
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, appendReply);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &sink);
        if (transfer.method == HttpMethod::Post) {
            // Without this, curl waits for a "100 Continue" before large bodies.
            m_headers = curl_slist_append(m_headers, "Expect:");
            curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
            curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
            // The explicit size lets a body contain zero bytes. Curl does not copy the body, so
            // the transfer must stay alive and unchanged until perform returns.
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
            // An empty body's data() may be null, and a null POSTFIELDS would make curl ask its
            // read callback for the body.
            const void* body = transfer.body.empty() ? static_cast<const void*>("") : transfer.body.data();
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, body);
        } else {
            curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
        }
    }

    CURL* m_easy;
    curl_slist* m_headers = nullptr;
};

// Microseconds from the start until the connection stood, 0 while connecting.
curl_off_t connectedAfterMicros(CURL* easy) {
    curl_off_t micros = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &micros);
    return micros;
}

// One easy handle is attached at a time, so the first DONE message belongs to this transfer. Read
// it before the handle is removed, which discards the message.
CURLcode finishedCode(CURLM* multi) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return CURLE_OK;
}

}  // namespace

CurlTransport::CurlTransport() {
    initialiseCurlOnce();
    m_multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CurlTransport::wake() {
    if (m_multi) {
        // Safe to call from another thread while perform polls. It just ends the wait; the caller
        // sets the abort flag first if the transfer is to stop.
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    }
}

HttpTransferResult CurlTransport::perform(const HttpTransfer& transfer, const std::atomic<bool>& abort) {
    HttpTransferResult result;
    auto* multi = static_cast<CURLM*>(m_multi);
    ReplySink sink{&result.body, transfer.maxReplyBytes, false};
    EasyTransfer easy(transfer, sink);
    if (!multi || !easy.handle() || curl_multi_add_handle(multi, easy.handle()) != CURLM_OK) {
        result.error = "transport unavailable";
        return result;
    }

    const auto started = SteadyClock::now();
    const auto readLimit = std::chrono::milliseconds(transfer.readTimeoutMs);
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result.error = "transport failure";
            break;
        }
        // Tested before the abort flag, so a transfer that has just finished is not reported as
        // cancelled.
        if (running == 0) {
            break;
        }
        if (abort.load()) {
            result.error = "cancelled";
            break;
        }
        // The read clock starts when the connection stands: connected after 300 ms with a limit of
        // 2000, the transfer may run until about 2300. It limits the whole time since then, not
        // the gaps between pieces.
        const curl_off_t connectedMicros = connectedAfterMicros(easy.handle());
        if (connectedMicros > 0) {
            const auto readStarted = started + std::chrono::microseconds(connectedMicros);
            if (SteadyClock::now() - readStarted >= readLimit) {
                result.error = "read time-out";
                break;
            }
        }
        curl_multi_poll(multi, nullptr, 0, kPollSliceMs, nullptr);
    }

    if (result.error.empty()) {
        const CURLcode code = finishedCode(multi);
        // Tested first, because curl reports the callback's refusal as a plain write error.
        if (sink.overflowed) {
            result.error = "reply too large";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            // Curl uses one code for both time-outs; the connect time tells them apart.
            result.error = connectedAfterMicros(easy.handle()) > 0 ? "read time-out" : "connect time-out";
        } else if (code != CURLE_OK) {
            result.error = curl_easy_strerror(code);
        } else {
            // Any HTTP status counts as a reply, a 404 included.
            result.replied = true;
            curl_easy_getinfo(easy.handle(), CURLINFO_RESPONSE_CODE, &result.statusCode);
        }
    }
    // Must come before the easy handle is destroyed at the end of the function; the multi handle
    // keeps its connections for the next transfer.
    curl_multi_remove_handle(multi, easy.handle());
    if (!result.replied) {
        // Drops a partly received body, so a failed transfer carries no data.
        result.body.clear();
    }
    return result;
}

}  // namespace engine
