#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// Every regular file under the folder, recursively, under its bare name.
// Files whose bare name matches one of the shell patterns are skipped. A bare
// name found twice is refused with both paths in the error.
std::optional<std::vector<SourceFile>> collectFolder(const std::string& folder,
                                                     const std::vector<std::string>& excludePatterns,
                                                     std::string& error);

}  // namespace packwriter
