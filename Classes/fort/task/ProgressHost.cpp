/*
 * Keeps one process-wide host pointer; current() builds the game's own host on its first call,
 * even when another host is installed by then.
 */
#include "fort/task/ProgressHost.h"

#include <utility>

#include "fort/task/GameProgressHost.h"

namespace fort {

namespace {

ProgressHost*& installed() {
    static ProgressHost* host = nullptr;
    return host;
}

}  // namespace

ProgressHost& ProgressHost::current() {
    static GameProgressHost game;
    ProgressHost* const host = installed();
    return host ? *host : game;
}

ProgressHost* ProgressHost::install(ProgressHost* host) {
    return std::exchange(installed(), host);
}

}  // namespace fort
