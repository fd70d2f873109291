#pragma once

#include <string>

namespace host {

// A play script read whole, or why it cannot be played.
struct ScriptFile {
    bool ok = false;
    std::string text;
    std::string error;  // names the file and the cause
};

ScriptFile readScriptFile(const std::string& path);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool isUtf8(const std::string& bytes);

}  // namespace host
