#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Where log lines go; by default standard error. Tests install a sink to
// assert on what was logged. Any thread may log: the sink is called under a
// lock, one line at a time, so it must not log itself.
using LogSink = std::function<void(LogLevel, const std::string& line)>;

// Installs a sink and returns the previous one; an empty sink restores the default.
LogSink setLogSink(LogSink sink);

void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs a failed consistency check with its place in the source; execution goes on.
void reportCheck(const char* file, const char* function, int line, const char* what);

}  // namespace engine

// A consistency check: when the condition is false, logs the source file,
// function and line with the message and carries on.
#define ENGINE_CHECK(condition, what)                                    \
    do {                                                                 \
        if (!(condition)) {                                              \
            ::engine::reportCheck(__FILE__, __func__, __LINE__, (what)); \
        }                                                                \
    } while (false)

#define ENGINE_CHECK_FAILED(what) ::engine::reportCheck(__FILE__, __func__, __LINE__, (what))
