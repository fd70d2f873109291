#pragma once

#include <string>

namespace fort {

// Escapes every byte but ASCII letters and digits as "%XX" (upper-case hex),
// space and "-", "_", ".", "~" included, as the server expects.
std::string UrlEncode(const std::string& text);

// "+" becomes a space and "%XX" the byte XX, except that an escape of a
// letter, a digit or one of @ ! $ & ' ( ) * + , - . / : ; = ? _ stays in the
// text as written. A "%" without two hex digits after it is copied.
std::string UrlDecode(const std::string& text);

}  // namespace fort
