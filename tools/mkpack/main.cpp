// mkpack: builds resource packs from a folder and reads them back through the
// client's own pack reader.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "pack/LMCrypt_Android.h"
#include "tools/packwriter/FolderSource.h"
#include "tools/packwriter/MalformedPack.h"
#include "tools/packwriter/PackWriter.h"

namespace {

namespace fs = std::filesystem;

// Returns 2, which sets a wrong command line apart from the 1 of a failed run. The kinds are read
// from the pack writer's own table, so the text follows it.
int usage() {
    std::fprintf(stderr,
                 "usage: mkpack [--exclude PATTERN]... DIR PACK\n"
                 "       mkpack --malformed KIND DIR PACK\n"
                 "       mkpack --list PACK\n"
                 "       mkpack --extract PACK NAME   (the file's bytes on standard output)\n"
                 "KIND:");
    for (const auto& fault : packwriter::packFaultNames()) {
        std::fprintf(stderr, " %s", fault.name);
    }
    std::fprintf(stderr, "\n");
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "mkpack: %s\n", message.c_str());
    return 1;
}

// Written beside the target and renamed, so a failed run leaves no half pack.
bool writePack(const std::string& path, const engine::Bytes& bytes) {
    const std::string temporary = path + ".tmp";
    {
        // Closed by the end of the block, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code status;
    fs::rename(temporary, path, status);
    return !status;
}

// Collects the folder's files and lays them out as a pack. Whichever step fails leaves its reason
// in error, which is printed here, so callers just return 1 on an empty result.
std::optional<packwriter::RawPack> layoutFolder(const std::string& folder, const std::vector<std::string>& excludes) {
    std::string error;
    auto files = packwriter::collectFolder(folder, excludes, error);
    auto pack = files ? packwriter::layoutPack(std::move(*files), error) : std::nullopt;
    if (!pack) {
        fail(error);
    }
    return pack;
}

int build(const std::string& folder, const std::string& packPath, const std::vector<std::string>& excludes) {
    const auto pack = layoutFolder(folder, excludes);
    if (!pack) {
        return 1;
    }
    return writePack(packPath, packwriter::encodePack(*pack)) ? 0 : fail("cannot write " + packPath);
}

int buildMalformed(const std::string& kind, const std::string& folder, const std::string& packPath) {
    // Looked up before the folder is read, so an unknown kind gets the usage text at once.
    const auto fault = packwriter::packFaultByName(kind);
    if (!fault) {
        return usage();
    }
    const auto pack = layoutFolder(folder, {});
    if (!pack) {
        return 1;
    }
    return writePack(packPath, packwriter::encodeMalformedPack(*pack, *fault)) ? 0 : fail("cannot write " + packPath);
}

// Opens the pack with the client's reader, its folder standing in for the writable folder.
bool openWithReader(LMCrypt_Android& reader, const std::string& packPath) {
    std::error_code status;
    // The path is made absolute so that a bare file name also has a parent folder. Run in /work,
    // "out/a.pack" gives the folder /work/out and the name "a.pack".
    const fs::path absolute = fs::absolute(packPath, status);
    auto& files = engine::FileUtils::instance();
    // These settings belong to the shared FileUtils instance and must be in place before loadFile,
    // which gets only the file name.
    files.setAssetsRoot(absolute.parent_path().string());
    files.setWritablePath(absolute.parent_path().string());
    return !status && reader.loadFile(absolute.filename().string());
}

int list(const std::string& packPath) {
    LMCrypt_Android reader;
    if (!openWithReader(reader, packPath)) {
        return fail("cannot read the pack " + packPath);
    }
    for (const auto& [name, record] : reader.index()) {
        std::printf("%s %u %u\n", name.c_str(), record.size, record.storedSize);
    }
    return 0;
}

int extract(const std::string& packPath, const std::string& name) {
    LMCrypt_Android reader;
    if (!openWithReader(reader, packPath)) {
        return fail("cannot read the pack " + packPath);
    }
    const auto data = reader.getFileData(name, "rb");
    if (!data) {
        return fail("no readable file " + name + " in " + packPath);
    }
    // An empty file counts as written without calling fwrite. The flush below has to succeed as
    // well, since fwrite may only have filled the buffer.
    const bool written = data->empty() || std::fwrite(data->data(), 1, data->size(), stdout) == data->size();
    return std::fflush(stdout) == 0 && written ? 0 : fail("cannot write to standard output");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Each mode needs its exact number of arguments. With a wrong number, "--list" falls through
    // to the last check, which refuses a folder name starting with "--".
    if (args.size() == 2 && args[0] == "--list") {
        return list(args[1]);
    }
    if (args.size() == 3 && args[0] == "--extract") {
        return extract(args[1], args[2]);
    }
    if (args.size() == 4 && args[0] == "--malformed") {
        return buildMalformed(args[1], args[2], args[3]);
    }
    std::vector<std::string> excludes;
    std::size_t at = 0;
    // Excludes are taken only from the front, in pairs. For "--exclude *.txt art art.pack", at
    // ends as 2 and leaves the folder and the pack.
    while (at + 1 < args.size() && args[at] == "--exclude") {
        excludes.push_back(args[at + 1]);
        at += 2;
    }
    // The count is tested first, so args[at] is read only when it exists; at never passes the
    // size, so the subtraction cannot wrap.
    if (args.size() - at != 2 || args[at].rfind("--", 0) == 0) {
        return usage();
    }
    return build(args[at], args[at + 1], excludes);
}
