/*
 * Remembers each text already logged in a process-wide set, whose insert reports whether it is
 * new.
 */
#include "fort/scene/NotBuiltYet.h"

#include <set>
#include <string>

#include "engine/base/Log.h"

namespace fort {

void notBuiltYet(const char* what) {
    static std::set<std::string> said;
    if (said.insert(what).second) {
        engine::logInfo("%s: not built yet", what);
    }
}

}  // namespace fort
