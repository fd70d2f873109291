/*
 * Keeps one process-wide string, built on first use; getter and setter share it, so references
 * returned earlier see replacements.
 */
#include "fort/util/ServiceKey.h"

namespace fort {

namespace {

std::string& serviceKey() {
    static std::string key = "maqyj7khu5bczgb2com6ss02qefto2ongt8yr97bawtgitogkcndnmwzo3b2z";
    return key;
}

}  // namespace

const std::string& getServiceKey() {
    return serviceKey();
}

void setServiceKey(const std::string& key) {
    serviceKey() = key;
}

}  // namespace fort
