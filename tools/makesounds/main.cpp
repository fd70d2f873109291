// makesounds: the game's sounds, synthesised from a recipe file. Every name
// of every recipe becomes NAME.wav in the output folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/soundsmith/SoundRecipe.h"
#include "tools/soundsmith/SoundSynth.h"

namespace {

namespace fs = std::filesystem;

int fail(const std::string& message) {
    std::fprintf(stderr, "makesounds: %s\n", message.c_str());
    return 1;
}

// The staging folder is made anew by every build: a failed run fails the build.
bool writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first makes errors in the buffered bytes count in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return fail("usage: makesounds RECIPES OUTDIR");
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        return fail(std::string("cannot read ") + argv[1]);
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // The whole recipe file is parsed before any sound is written, so a malformed one leaves the
    // output folder untouched.
    const auto recipes = soundsmith::parseRecipes(text, error);
    if (!recipes) {
        return fail(std::string(argv[1]) + ": " + error);
    }
    const fs::path out(argv[2]);
    std::error_code status;
    // The error code keeps this call from throwing; a folder that could not be made shows up as
    // the first write that fails.
    fs::create_directories(out, status);
    std::set<std::string> made;
    for (const soundsmith::Recipe& recipe : *recipes) {
        for (std::size_t i = 0; i < recipe.names.size(); ++i) {
            const std::string& name = recipe.names[i];
            // The set spans all recipes, as two equal names would write the same file and the
            // later one would replace the earlier. Sounds made before the clash stay on disk.
            if (!made.insert(name).second) {
                return fail("line " + std::to_string(recipe.line) + ": " + name + " is made twice");
            }
            // Rendered once for each name, not once for each recipe, because the name's index is
            // part of the input.
            const std::vector<float> samples = soundsmith::renderSound(recipe, i);
            if (!writeFile(out / (name + ".wav"), soundsmith::wavFile(samples, soundsmith::kSampleRate))) {
                return fail("cannot write " + (out / (name + ".wav")).string());
            }
        }
    }
    return 0;
}
