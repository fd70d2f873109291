/*
 * Walks a folder tree, drops the files whose names match a pattern, and reads the rest into memory
 * as name and data pairs for the packer. The walk comes first and gives a sorted list of paths;
 * only then is each bare name checked against those already taken and its file read. The first
 * failure ends the run with nullopt and a reason in error, so a caller gets the whole set or
 * nothing.
 */
#include "tools/packwriter/FolderSource.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace packwriter {

namespace {

namespace fs = std::filesystem;

bool isExcluded(const std::string& name, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return fnmatch(pattern.c_str(), name.c_str(), 0) == 0; });
}

std::optional<engine::Bytes> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives empty data, which is not the same as nullopt.
    engine::Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return data;
}

// Every file to pack, sorted by path so that errors name the same file each run.
std::optional<std::vector<fs::path>> listFiles(const std::string& folder, const std::vector<std::string>& patterns,
                                               std::string& error) {
    std::error_code status;
    if (!fs::is_directory(folder, status)) {
        error = "not a folder: " + folder;
        return std::nullopt;
    }
    std::vector<fs::path> paths;
    // The error-code overloads report a failure in status instead of throwing. It ends the loop,
    // and the check below discards the partial list.
    for (fs::recursive_directory_iterator it(folder, status), end; !status && it != end; it.increment(status)) {
        if (it->is_regular_file() && !isExcluded(it->path().filename().string(), patterns)) {
            paths.push_back(it->path());
        }
    }
    if (status) {
        error = "cannot walk " + folder + ": " + status.message();
        return std::nullopt;
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

std::optional<std::vector<SourceFile>> collectFolder(const std::string& folder,
                                                     const std::vector<std::string>& excludePatterns,
                                                     std::string& error) {
    const auto paths = listFiles(folder, excludePatterns, error);
    if (!paths) {
        return std::nullopt;
    }
    std::map<std::string, fs::path> seen;
    std::vector<SourceFile> files;
    for (const fs::path& path : *paths) {
        const std::string name = path.filename().string();
        // When the name is taken, emplace leaves the map alone and earlier points at the first
        // path, which the message needs: a/x.png and b/x.png clash as x.png.
        const auto [earlier, fresh] = seen.emplace(name, path);
        if (!fresh) {
            error = "repeated file name " + name + ": " + earlier->second.string() + " and " + path.string();
            return std::nullopt;
        }
        auto data = readWhole(path);
        if (!data) {
            error = "cannot read " + path.string();
            return std::nullopt;
        }
        files.push_back({name, std::move(*data)});
    }
    return files;
}

}  // namespace packwriter
