// drawsheets: the sprite sheets described in a folder, drawn from the art.
// For every NAME.plist there it lays the frames out, draws each frame from
// the art folder's SVG families at the frame's size (or, for a frame no
// family draws yet, a labelled box), and writes the laid-out frame list and
// the picture into the output folder; beside them, elsewhere, a contact
// sheet per sheet for review.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/image/PngCodec.h"
#include "tools/sheetpainter/ArtCache.h"
#include "tools/sheetpainter/ArtLibrary.h"
#include "tools/sheetpainter/ContactSheet.h"
#include "tools/sheetpainter/FrameTrim.h"
#include "tools/sheetpainter/SheetLayout.h"
#include "tools/sheetpainter/SheetPainter.h"
#include "tools/sheetpainter/SheetPlist.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: drawsheets [--art DIR] [--cache DIR] [--contact DIR] [--strict] DESCRIPTIONS_DIR OUT_DIR\n"
    "  --art DIR      the SVG families (palette.css, *.family and their templates)\n"
    "  --cache DIR    rasterised frames kept between runs\n"
    "  --contact DIR  a contact sheet per sheet, and missing-art.txt\n"
    "  --strict       a frame without art fails the run\n";

// Art, cache and contact are each optional. Without art every frame becomes a labelled box,
// without a cache every sheet is painted anew, and without contact neither contact sheets nor
// missing-art.txt are written.
struct Options {
    fs::path descriptions;
    fs::path out;
    std::optional<fs::path> art;
    std::optional<fs::path> cache;
    std::optional<fs::path> contact;
    bool strict = false;
};

// What the run found, for its summary.
struct Tally {
    // Counts the frames of all planned sheets, with or without art, so it is the total that the
    // missing ones are set against.
    int frames = 0;
    std::vector<std::string> missing;  // "sheet: frame"
    // Frame names that had art, collected over all sheets; summarise compares the library with it
    // to find art that no sheet uses.
    std::set<std::string> drawn;
};

// Returns the exit code for a failed run, so callers can report and leave in one statement.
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
        // The inner block closes the stream before the rename below. The flush is tested because a
        // write error may show up only when the buffered bytes go out.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code status;
    // The overload with an error code reports a failed rename as false instead of throwing.
    fs::rename(temporary, path, status);
    return !status;
}

bool writeText(const fs::path& path, const std::string& text) {
    return writeFile(path, engine::Bytes(text.begin(), text.end()));
}

// "hud.plist" gives "hud", and "a.b.plist" gives "a.b", as only the last extension is dropped.
std::string stem(const fs::path& description) {
    return description.stem().string();
}

// Neighbouring parts' bleeds share the padding between them.
static_assert(2 * sheetpainter::kPartBleed <= sheetpainter::kPadding, "a part's bleed fits in the padding");

// Bumped when the placeholder painter, the layout or the contact sheet change.
constexpr const char* kPainterVersion = "sheet-2";

// A frame of the sheet with art, and its document.
struct Drawable {
    std::size_t index;  // in the description's frames
    // Not owned: the pointer comes from the library, which has to outlive the plan.
    const sheetpainter::FrameArt* art;
    std::string document;
};

// What a sheet needs: its frames' documents, and the key of the whole.
struct SheetPlan {
    // Holds only the frames that have art, in the description's order; the others reach the
    // painter through the description alone.
    std::vector<Drawable> drawables;
    std::uint64_t key = 0;
};

// Looks up each frame's art and folds all that decides the sheet's look into one key, each step
// hashing onto the key before it, so the order of frames counts too. The tally is filled on the
// way. A document that cannot be made ends the plan with an empty result and the reason in error.
std::optional<SheetPlan> planSheet(const engine::Bytes& xml, const sheetpainter::SheetDescription& sheet,
                                   const std::string& title, sheetpainter::ArtLibrary* library, Tally& tally,
                                   std::string& error) {
    SheetPlan plan;
    // The raw bytes go in, not the parsed frames, so even a change of white space in the
    // description makes a new key.
    plan.key = sheetpainter::hashText(std::string(kPainterVersion) + std::string(xml.begin(), xml.end()));
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        const sheetpainter::SheetFrame& frame = sheet.frames[i];
        ++tally.frames;
        const sheetpainter::FrameArt* const art = library ? library->find(frame.name) : nullptr;
        if (!art) {
            tally.missing.push_back(title + ": " + frame.name);
            // A frame without art still marks the key. When art for it is added later, the key
            // changes and the cached sheet with the labelled box is no longer found.
            plan.key = sheetpainter::hashText(frame.name + "|none|", plan.key);
            continue;
        }
        std::optional<std::string> document = library->document(*art, error);
        if (!document) {
            return std::nullopt;
        }
        tally.drawn.insert(frame.name);
        const std::uint64_t frameKey = sheetpainter::frameKey(*art, *document, frame.width, frame.height);
        plan.key = sheetpainter::hashText(frame.name + "|" + std::to_string(frameKey) + "|", plan.key);
        // The document is moved away only here, after frameKey has read it.
        plan.drawables.push_back({i, art, std::move(*document)});
    }
    return plan;
}

// What a sheet writes: its picture, its laid-out frame list and, when asked
// for, its contact sheet.
struct SheetFiles {
    engine::Bytes picture;
    std::string list;
    std::optional<engine::Bytes> contact;
};

// Draws the art of the planned frames, lays the sheet out, paints it, pastes the parts' bleeds on
// top and encodes the result. An empty result means error is set; a contact sheet that fails gives
// only a warning.
std::optional<SheetFiles> paintFiles(const SheetPlan& plan, const sheetpainter::SheetDescription& sheet,
                                     const std::string& title, bool contact, sheetpainter::ArtLibrary* library,
                                     sheetpainter::ArtCache* cache, std::string& error) {
    // A copy, because trimFrame is handed its entries to work on. The layout takes this copy and
    // so must come after the loop.
    std::vector<sheetpainter::SheetFrame> frames = sheet.frames;
    std::map<std::string, engine::Image> art;
    std::map<std::size_t, engine::Image> bleeds;  // parts with their bleed, by frame
    for (const Drawable& drawable : plan.drawables) {
        sheetpainter::SheetFrame& frame = frames[drawable.index];
        std::optional<engine::Image> image =
            library->draw(*drawable.art, drawable.document, frame.width, frame.height, cache, error);
        if (!image) {
            return std::nullopt;
        }
        if (sheetpainter::partOf(*drawable.art)) {
            if (sheet.trim) {
                error = title + ": " + frame.name + " is a part, and a trimmed sheet would move it off its bleed";
                return std::nullopt;
            }
            engine::Image inner = *engine::Image::create(frame.width, frame.height);
            // The image of a part is larger than its frame by kPartBleed on each side. Pasting it
            // at the negative offset puts its pixel (kPartBleed, kPartBleed) at (0, 0), which
            // leaves just the frame's own area in inner.
            inner.paste(*image, -sheetpainter::kPartBleed, -sheetpainter::kPartBleed);
            // The whole image is kept for pasting after the sheet is painted; it can be moved now
            // that inner has its copy.
            bleeds.emplace(drawable.index, std::move(*image));
            art.emplace(frame.name, std::move(inner));
            continue;
        }
        art.emplace(frame.name, sheet.trim ? sheetpainter::trimFrame(*image, frame) : std::move(*image));
    }
    const auto layout = sheetpainter::layoutSheet(frames, error);
    if (!layout) {
        error = title + ": " + error;
        return std::nullopt;
    }
    auto picture = sheetpainter::paintSheet(*layout, sheet.looks, art);
    for (const auto& [index, bleed] : bleeds) {
        // Bleeds are keyed by the frame's index in the description, so this lookup relies on
        // layoutSheet keeping the frames in the order it was given them.
        const sheetpainter::PlacedFrame& placed = layout->frames[index];
        // A picture that could not be painted is passed over here and reported once, by the check
        // after the encoding.
        if (picture) {
            // Over the padding round the frame, which is kPadding wide.
            picture->paste(bleed, placed.x - sheetpainter::kPartBleed, placed.y - sheetpainter::kPartBleed);
        }
    }
    std::optional<engine::Bytes> png = picture ? engine::encodePng(*picture) : std::nullopt;
    if (!png) {
        error = "cannot draw " + sheet.textureFileName;
        return std::nullopt;
    }
    SheetFiles files{std::move(*png), sheetpainter::writeFrameList(*layout, sheet.textureFileName), std::nullopt};
    if (contact && !layout->frames.empty()) {
        const auto contactSheet = sheetpainter::drawContactSheet(*layout, *picture, title);
        files.contact = contactSheet ? engine::encodePng(*contactSheet) : std::nullopt;
        // The sheet itself is still good. As drawSheet then stores no "contact" entry, a later run
        // that wants one misses the cache and tries again.
        if (!files.contact) {
            std::fprintf(stderr, "drawsheets: no contact sheet for %s\n", title.c_str());
        }
    }
    return files;
}

// The sheet's files from the cache when nothing in it changed.
std::optional<SheetFiles> cachedFiles(const SheetPlan& plan, const sheetpainter::SheetDescription& sheet, bool contact,
                                      sheetpainter::ArtCache* cache) {
    if (!cache) {
        return std::nullopt;
    }
    std::optional<engine::Bytes> picture = cache->findFile(plan.key, "sheet");
    std::optional<engine::Bytes> list = cache->findFile(plan.key, "list");
    std::optional<engine::Bytes> contactPng = contact ? cache->findFile(plan.key, "contact") : std::nullopt;
    // It is all or nothing: one needed file missing discards the others. A sheet cached by a run
    // without --contact is therefore painted again when a contact sheet is asked for.
    if (!picture || !list || (contact && !contactPng)) {
        return std::nullopt;
    }
    // A hit skips library->draw, so the entries of the single frames would go untouched in this
    // run and be open to pruneUnused at its end. Keeping them lets a later change to one frame
    // reuse the drawings of the rest. The sizes are the description's, the same that paintFiles
    // draws with before it trims.
    for (const Drawable& drawable : plan.drawables) {
        const sheetpainter::SheetFrame& frame = sheet.frames[drawable.index];
        cache->keep(sheetpainter::drawingKey(*drawable.art, drawable.document, frame.width, frame.height), "frame");
    }
    return SheetFiles{std::move(*picture), std::string(list->begin(), list->end()), std::move(contactPng)};
}

// Takes one description from reading to written files and returns 0, or 1 once the reason is
// printed. Nothing goes into the output folder until both the picture and the frame list exist.
int drawSheet(const fs::path& description, const Options& options, sheetpainter::ArtLibrary* library,
              sheetpainter::ArtCache* cache, Tally& tally) {
    engine::Bytes xml;
    if (!readFile(description, xml)) {
        return fail("cannot read " + description.string());
    }
    std::string error;
    const auto sheet = sheetpainter::readDescription(xml, description.filename().string(), error);
    if (!sheet) {
        return fail(description.filename().string() + ": " + error);
    }
    const std::string title = stem(description);
    // Planning comes before the cache is asked, even if all files turn out to be there: it makes
    // the key they are found by, and it fills the tally that summarise needs.
    const auto plan = planSheet(xml, *sheet, title, library, tally, error);
    if (!plan) {
        return fail(error);
    }
    const bool contact = options.contact.has_value();
    std::optional<SheetFiles> files = cachedFiles(*plan, *sheet, contact, cache);
    if (!files) {
        files = paintFiles(*plan, *sheet, title, contact, library, cache, error);
        if (!files) {
            return fail(error);
        }
        if (cache) {
            cache->storeFile(plan->key, "sheet", files->picture);
            cache->storeFile(plan->key, "list", engine::Bytes(files->list.begin(), files->list.end()));
            if (files->contact) {
                cache->storeFile(plan->key, "contact", *files->contact);
            }
        }
    }
    // The picture takes its name from the description's content, but the list keeps the
    // description's own file name. OUT_DIR must therefore differ from DESCRIPTIONS_DIR, or the
    // lists would replace the descriptions.
    if (!writeFile(options.out / sheet->textureFileName, files->picture) ||
        !writeFile(options.out / description.filename(), engine::Bytes(files->list.begin(), files->list.end()))) {
        return fail("cannot write into " + options.out.string());
    }
    // Contact sheets are an aid for people, so failing to write one does not fail the sheet.
    if (files->contact && !writeFile(*options.contact / (title + ".png"), *files->contact)) {
        std::fprintf(stderr, "drawsheets: cannot write the contact sheet of %s\n", title.c_str());
    }
    return 0;
}

// Lists what has no art and what art draws no sheet's frame; strict runs
// fail on the first.
int summarise(const Tally& tally, const Options& options, const sheetpainter::ArtLibrary* library) {
    std::string listing;
    for (const std::string& line : tally.missing) {
        listing += line + "\n";
    }
    if (options.contact) {
        // Written even when nothing is missing, so that an empty list replaces the one of an
        // earlier run.
        writeText(*options.contact / "missing-art.txt", listing);
    }
    if (library) {
        int unused = 0;
        for (const auto& [name, art] : library->frames()) {
            if (!tally.drawn.count(name)) {
                // Prints the first five names but counts them all: with 8 unused frames, five
                // lines appear and then "and 3 more".
                if (unused++ < 5) {
                    std::fprintf(stderr, "drawsheets: %s draws %s, which no sheet names\n", art.origin.c_str(),
                                 name.c_str());
                }
            }
        }
        if (unused > 5) {
            std::fprintf(stderr, "drawsheets: ... and %d more frames that no sheet names\n", unused - 5);
        }
    }
    if (tally.missing.empty()) {
        return 0;
    }
    if (options.strict) {
        for (const std::string& line : tally.missing) {
            std::fprintf(stderr, "drawsheets: no art for %s\n", line.c_str());
        }
        return fail(std::to_string(tally.missing.size()) + " frames have no art");
    }
    // The joined string is a temporary that lives until the call ends, so its c_str() stays valid
    // while fprintf reads it.
    std::fprintf(stderr, "drawsheets: %zu of %d frames have no art yet and are drawn as labelled boxes%s\n",
                 tally.missing.size(), tally.frames,
                 options.contact ? (" (listed in " + (*options.contact / "missing-art.txt").string() + ")").c_str()
                                 : "");
    return 0;
}

// Options and folders may come in any order. An unknown option, or a number of folders other than
// two, gives an empty result, which main answers with the usage text.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = arg == "--art" || arg == "--cache" || arg == "--contact";
        // A valued option at the very end has no value to take; it falls through to the "--" test
        // and is refused. Otherwise the next argument is taken as it stands, even if it starts
        // with "--".
        if (valued && i + 1 < argc) {
            const fs::path value = argv[++i];
            (arg == "--art" ? options.art : arg == "--cache" ? options.cache : options.contact) = value;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg.rfind("--", 0) == 0) {
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        return std::nullopt;
    }
    options.descriptions = positional[0];
    options.out = positional[1];
    return options;
}

std::vector<fs::path> listDescriptions(const fs::path& folder, std::error_code& status) {
    std::vector<fs::path> descriptions;
    // A folder that cannot be opened gives an empty list and sets status, so the caller has to
    // check status to tell it from a folder without descriptions.
    for (const auto& entry : fs::directory_iterator(folder, status)) {
        if (entry.is_regular_file() && entry.path().extension() == ".plist") {
            descriptions.push_back(entry.path());
        }
    }
    // The order of directory entries is unspecified; sorting makes the messages and
    // missing-art.txt come out alike from run to run.
    std::sort(descriptions.begin(), descriptions.end());
    return descriptions;
}

}  // namespace

// Exits with 2 for a wrong command line, 1 for a failed run and 0 otherwise.
int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::error_code status;
    fs::create_directories(options->out, status);
    if (options->contact) {
        fs::create_directories(*options->contact, status);
    }
    if (status) {
        return fail("cannot make the output folders");
    }
    std::optional<sheetpainter::ArtLibrary> library;
    if (options->art) {
        std::string error;
        library = sheetpainter::ArtLibrary::load(*options->art, error);
        if (!library) {
            return fail(error);
        }
    }
    std::optional<sheetpainter::ArtCache> cache;
    if (options->cache) {
        cache.emplace(*options->cache);
    }
    const std::vector<fs::path> descriptions = listDescriptions(options->descriptions, status);
    if (status) {
        return fail("cannot list " + options->descriptions.string());
    }
    Tally tally;
    for (const fs::path& description : descriptions) {
        // The first sheet that fails ends the run, without pruning or summary; the sheets before
        // it are already written.
        if (const int result = drawSheet(description, *options, library ? &*library : nullptr,
                                         cache ? &*cache : nullptr, tally)) {
            return result;
        }
    }
    // Pruning waits until every sheet has been through, because entries of sheets not yet reached
    // would look unused.
    if (cache) {
        cache->pruneUnused();
    }
    return summarise(tally, *options, library ? &*library : nullptr);
}
