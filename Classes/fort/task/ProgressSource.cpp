/*
 * Swaps the progress source behind one static pointer: install() hands back the old pointer so a
 * caller can restore it, and current() falls back when it is null.
 */
#include "fort/task/ProgressSource.h"

#include <utility>

#include "fort/task/GameProgressSource.h"

namespace fort {

namespace {

ProgressSource*& installed() {
    static ProgressSource* source = nullptr;
    return source;
}

}  // namespace

ProgressSource& ProgressSource::current() {
    static GameProgressSource game;
    ProgressSource* const source = installed();
    return source ? *source : game;
}

ProgressSource* ProgressSource::install(ProgressSource* source) {
    return std::exchange(installed(), source);
}

}  // namespace fort
