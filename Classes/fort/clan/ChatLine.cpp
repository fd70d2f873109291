/*
 * Checks and shortens chat text with the engine's UTF-8 helpers; a text is well-formed when
 * sanitizing leaves it unchanged.
 */
#include "fort/clan/ChatLine.h"

#include "engine/gui/Utf8Text.h"

namespace fort::chat_line {

bool isWellFormed(const std::string& text) {
    return engine::utf8Sanitized(text) == text;
}

std::string bounded(const std::string& text) {
    return engine::utf8Prefix(text, kMaxChatCharacters);
}

std::string boundedName(const std::string& name) {
    return engine::utf8Prefix(name, kMaxNameCharacters);
}

}  // namespace fort::chat_line
