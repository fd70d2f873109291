// drawsheets: placeholder art for the sprite sheets described in a folder.
// For every NAME.plist there it lays the frames out, draws a labelled box of
// each frame's size into the sheet's picture and writes the laid-out frame
// list and the picture into the output folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image/PngCodec.h"
#include "tools/sheetpainter/SheetLayout.h"
#include "tools/sheetpainter/SheetPainter.h"
#include "tools/sheetpainter/SheetPlist.h"

namespace {

namespace fs = std::filesystem;

int fail(const std::string& message) {
    std::fprintf(stderr, "drawsheets: %s\n", message.c_str());
    return 1;
}

bool readFile(const fs::path& path, engine::Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Written beside the target and renamed, so a failed run leaves no half file.
bool writeFile(const fs::path& path, const engine::Bytes& bytes) {
    const fs::path temporary = path.string() + ".tmp";
    {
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

int drawSheet(const fs::path& description, const fs::path& outFolder) {
    engine::Bytes xml;
    if (!readFile(description, xml)) {
        return fail("cannot read " + description.string());
    }
    std::string error;
    const auto sheet = sheetpainter::readDescription(xml, description.filename().string(), error);
    const auto layout = sheet ? sheetpainter::layoutSheet(sheet->frames, error) : std::nullopt;
    if (!layout) {
        return fail(description.filename().string() + ": " + error);
    }
    const auto picture = sheetpainter::paintSheet(*layout, sheet->looks);
    const auto png = picture ? engine::encodePng(*picture) : std::nullopt;
    if (!png) {
        return fail("cannot draw " + sheet->textureFileName);
    }
    const std::string list = sheetpainter::writeFrameList(*layout, sheet->textureFileName);
    if (!writeFile(outFolder / sheet->textureFileName, *png) ||
        !writeFile(outFolder / description.filename(), engine::Bytes(list.begin(), list.end()))) {
        return fail("cannot write into " + outFolder.string());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawsheets DESCRIPTIONS_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path outFolder = argv[2];
    std::error_code status;
    fs::create_directories(outFolder, status);
    if (status) {
        return fail("cannot make " + outFolder.string());
    }
    std::vector<fs::path> descriptions;
    for (const auto& entry : fs::directory_iterator(source, status)) {
        if (entry.is_regular_file() && entry.path().extension() == ".plist") {
            descriptions.push_back(entry.path());
        }
    }
    if (status) {
        return fail("cannot list " + source.string());
    }
    std::sort(descriptions.begin(), descriptions.end());
    for (const fs::path& description : descriptions) {
        if (const int result = drawSheet(description, outFolder)) {
            return result;
        }
    }
    return 0;
}
