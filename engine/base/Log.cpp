/*
 * Formats printf-style messages and passes each finished line to a replaceable sink. The variadic
 * functions capture their arguments and meet in emit, which builds the text, then takes the mutex
 * and calls the sink. Replacing the sink takes the same mutex, so a swap waits for a line being
 * written.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void writeToStderr(LogLevel level, const std::string& line) {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

LogSink& sink() {
    // A function-local static is built on first use, so logging works even during the static
    // initialisation of other sources.
    static LogSink current = writeToStderr;
    return current;
}

// Worker threads log too; one line is written whole, and the sink is
// swapped only between lines.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string formatv(const char* format, va_list args) {
    va_list copy;
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers both an empty result and a formatting error; emit still sends the empty line.
    if (length <= 0) {
        return {};
    }
    // One extra char for the terminator: "score 42" measures 8, needs 9 and yields a string of 8.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void emit(LogLevel level, const char* format, va_list args) {
    // Formatted before locking, so threads wait only for the sink itself.
    const std::string line = formatv(format, args);
    const std::lock_guard<std::mutex> hold(sinkMutex());
    sink()(level, line);
}

}  // namespace

LogSink setLogSink(LogSink replacement) {
    const std::lock_guard<std::mutex> hold(sinkMutex());
    LogSink previous = sink();
    // Substituting the default for an empty function keeps the stored sink callable, which emit
    // relies on.
    sink() = replacement ? std::move(replacement) : LogSink(writeToStderr);
    return previous;
}

// A macro because va_start must run in the variadic function itself; it expects the last named
// parameter to be called format.
#define ENGINE_FORWARD_LOG(level)        \
    va_list args;                        \
    va_start(args, format);              \
    emit(level, format, args);           \
    va_end(args)

void log(LogLevel level, const char* format, ...) { ENGINE_FORWARD_LOG(level); }
void logDebug(const char* format, ...) { ENGINE_FORWARD_LOG(LogLevel::Debug); }
void logInfo(const char* format, ...) { ENGINE_FORWARD_LOG(LogLevel::Info); }
void logWarning(const char* format, ...) { ENGINE_FORWARD_LOG(LogLevel::Warning); }
void logError(const char* format, ...) { ENGINE_FORWARD_LOG(LogLevel::Error); }

#undef ENGINE_FORWARD_LOG

void reportCheck(const char* file, const char* function, int line, const char* what) {
    // The message is passed as an argument, so a percent sign in it is printed literally.
    log(LogLevel::Error, "check failed: %s (%s, %s, line %d)", what, file, function, line);
}

}  // namespace engine
