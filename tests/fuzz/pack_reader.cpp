// Arbitrary bytes as the base pack and as an update pack: the reader must
// refuse or read them without a crash, a hang or an out-of-bounds read.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "pack/LMCrypt_Android.h"

namespace {

std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellum-fuzz-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern + "/" : std::string();
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

struct FuzzRoots {
    FuzzRoots() : assets(freshFolder()), writable(freshFolder()) {
        engine::FileUtils::instance().setAssetsRoot(assets);
        engine::FileUtils::instance().setWritablePath(writable);
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
    }
    ~FuzzRoots() {
        std::error_code ignored;
        std::filesystem::remove_all(assets, ignored);
        std::filesystem::remove_all(writable, ignored);
    }
    std::string assets;
    std::string writable;
};

void readEveryListedFile(const LMCrypt_Android& reader) {
    for (const auto& entry : reader.index()) {
        std::size_t size = 0;
        reader.getFileData(entry.first, "rb", &size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzRoots roots;
    writeFile(roots.assets + "data.mpg", data, size);
    writeFile(roots.writable + "csv.mpg", data, size);

    LMCrypt_Android reader;
    reader.initHead();
    readEveryListedFile(reader);
    reader.loadFile("csv.mpg");
    readEveryListedFile(reader);
    // The same pack again takes the replacing road.
    reader.loadFile("csv.mpg");
    readEveryListedFile(reader);
    return 0;
}
