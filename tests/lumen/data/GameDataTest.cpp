/*
 * Checks that the game's shipped tables, sheets, fonts, shots and particle files agree with each
 * other. The fixture opens the data pack, loads the image and effect tables from it, and puts the
 * file settings back afterwards. Most tests then add the sheets and follow names from one table to
 * the next: an effect row to its frames, a shot to its frames and burst effect, a glyph to its
 * image. Several also capture the log and demand that loading prints nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "fort/building/DefenceShots.h"
#include "fort/effect/ProjectileShot.h"
#include "fort/unit/PersonRules.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

// The game's own tables and sheets, read from the data pack the build made
// (the test executable links the assets, so the pack is built first).
class GameDataTest : public testing_support::EngineTest {
protected:
    // Order matters here. The roots come first, then the pack is set up and its provider
    // installed, and only then are the two tables loaded, so that they are found in the pack.
    GameDataTest() {
        files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
        files.setWritablePath(writable.path());
        LMCrypt::getSingleton().initHead();
        pack::PackResourceProvider::install();
        images.load("imgmgr.csv");
        effects.load("aniobj.csv");
    }
    // File access is global state shared with other tests. The provider is taken out before
    // LMCrypt is cleared, so no file request can reach it in between, and then the old roots
    // return.
    ~GameDataTest() override {
        files.setResourceProvider(nullptr);
        LMCrypt::getSingleton().clear();
        files.setAssetsRoot(previousAssets);
        files.setWritablePath(previousWritable);
    }

    // Frame lookups need this first: the constructor loads the tables, while the frames come with
    // the sheets.
    void addEverySheet() {
        for (const char* sheet : kSheets) {
            images.addSpriteFrames(sheet);
        }
    }

    // Each name must have a row in the image table. An effect or shot that uses a frame from a
    // sheet outside this list fails the tests below.
    static constexpr const char* kSheets[] = {
        "helloworld", "ui_loading_img", "ui_loading_logo", "font",  // the boot scene's
        "building001", "scenemov001", "mainui", "barrack", "bperson",  // staged at boot
    };

    engine::FileUtils& files = engine::FileUtils::instance();
    // Both old roots are saved by member initialisers, which run before the constructor body
    // replaces them.
    const std::string previousAssets = files.assetsRoot();
    const std::string previousWritable = files.writablePath();
    testing_support::TempDir writable;
    testing_support::ScopedRenderState render;
    lumen::ImgMgr images;
    lumen::AniObjMgr effects;
};

TEST_F(GameDataTest, EverySheetOfTheImageTableLoadsWithItsPicture) {
    ASSERT_GT(images.getHeight(), 1);
    // The fixture parsed the table before any capture existed, so its messages were missed and the
    // table has to be loaded once more.
    testing_support::LogCapture log;
    images.load("imgmgr.csv");  // again, to see what the parse logs
    for (const char* sheet : kSheets) {
        // Fatal on purpose of the later loop: findInfo is dereferenced there to reach the texture.
        ASSERT_NE(images.findInfo(sheet), nullptr) << sheet;
    }
    // For these sheets only the table row is required; their pictures are not loaded here.
    for (const char* sheet : {"msg", "shopui", "attackui", "replay", "score", "chgscene", "hero", "soldierui"}) {
        EXPECT_NE(images.findInfo(sheet), nullptr) << sheet;
    }
    addEverySheet();
    for (const char* sheet : kSheets) {
        EXPECT_NE(images.findInfo(sheet)->texture.get(), nullptr) << sheet;
    }
    EXPECT_TRUE(log.lines().empty()) << log.text();
    EXPECT_NE(images.loadImg("helloworld"), nullptr);
    EXPECT_EQ(images.getFrame("ui_loading_img")->rect().size.height, 31);  // the bar's cap height
}

TEST_F(GameDataTest, EveryEffectRowPlaysFromFramesThatExist) {
    testing_support::LogCapture log;
    effects.load("aniobj.csv");  // again, to see what the parse logs
    EXPECT_TRUE(log.lines().empty()) << log.text();
    addEverySheet();
    for (const char* name : {"attacktarget", "buildselect", "warfont", "addresfont", "bperson0", "bperson1", "bperson2",
                             "deadeffect", "dropeff", "boom001", "boom002", "boom003", "boom006", "buildingboom002",
                             "bupgrade", "att001"}) {
        EXPECT_NE(effects.findRow(name), nullptr) << name;
    }
    for (int talent = 0; talent <= 9; ++talent) {
        EXPECT_NE(effects.findRow("talent" + std::to_string(talent)), nullptr) << talent;
    }
    for (const auto& [name, row] : effects.rows()) {
        // A flying-font row keeps a font name in strParam1 where the frame-based types keep a
        // frame prefix, so it has no frames to look up.
        if (row.type == lumen::kAniFlyingFont) {
            EXPECT_EQ(row.strParam1, lumen::kSceneNumaddFont) << name;
            continue;
        }
        if (row.type != lumen::kAniNormal && row.type != lumen::kAniFlash) {
            continue;
        }
        // Frames count from 1 with three digits: a prefix with intParam[0] = 3 needs the suffixes
        // 001, 002 and 003.
        for (int number = 1; number <= row.intParam[0]; ++number) {
            char frame[16];
            std::snprintf(frame, sizeof frame, "%03d", number);
            EXPECT_NE(images.getFrame(row.strParam1 + frame), nullptr) << name << " frame " << frame;
        }
    }
}

TEST_F(GameDataTest, EffectLayerEffectsShareTheEffectLayersTexture) {
    addEverySheet();
    const engine::Texture* layer = images.findInfo("scenemov001")->texture.get();
    ASSERT_NE(layer, nullptr);
    for (const char* name : {"attacktarget", "boom001", "boom002", "boom003", "boom006", "buildingboom002", "bupgrade",
                             "att001"}) {
        const auto* row = effects.findRow(name);
        ASSERT_NE(row, nullptr) << name;
        const engine::SpriteFrame* first = images.getFrame(row->strParam1 + "001");
        ASSERT_NE(first, nullptr) << name;
        // A batch draws with a single texture, so an effect from another sheet could not join it.
        // The first frame stands for the whole effect here.
        EXPECT_EQ(first->texture(), layer) << name;  // the effect layer is a batch over that sheet
    }
}

// Every shot a unit or a defence fires flies on frames of the effect layer's
// sheet (the projectile joins that layer's batch) and bursts as an effect row.
TEST_F(GameDataTest, EveryShotFliesOnEffectLayerFramesAndBurstsAsAnEffectRow) {
    addEverySheet();
    const engine::Texture* layer = images.findInfo("scenemov001")->texture.get();
    ASSERT_NE(layer, nullptr);
    std::vector<std::pair<std::string, fort::ProjectileShot>> shots = {
        {"splash shell", fort::defence_shots::splashShell(1)}, {"mortar shell", fort::defence_shots::mortarShell(1)},
        {"arrow", fort::defence_shots::arrow(1)},              {"cannon ball", fort::defence_shots::cannonBall(1)},
        {"hero shell", fort::defence_shots::heroShell(1)},
    };
    // The whole range of type numbers is tried, and those for which shotForType returns false are
    // passed over, so a shot added inside the range is covered without a change here.
    for (int type = 101; type <= 310; ++type) {
        fort::UnitShot unit;
        if (fort::shotForType(type, unit)) {
            shots.emplace_back("unit type " + std::to_string(type), unit.shot);
        }
    }
    for (const auto& [who, shot] : shots) {
        SCOPED_TRACE(who);
        std::vector<std::string> frames;
        // With fewer than two frames the name is used as it stands; from two on it is a prefix for
        // 001, 002 and so forth. The loop repeats the test on the frame count so that a single
        // picture is not also looked up with a number.
        if (shot.frames < 2) {
            frames.push_back(shot.name);
        }
        for (int number = 1; number <= shot.frames && shot.frames >= 2; ++number) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%03d", number);
            frames.push_back(shot.name + digits);
        }
        // The hit image and the burst effect are optional, and an empty name means the shot has
        // none.
        if (!shot.hitImage.empty()) {
            frames.push_back(shot.hitImage);
        }
        for (const std::string& name : frames) {
            const engine::SpriteFrame* frame = images.getFrame(name);
            if (!frame) {
                // A plain failure and not a fatal one, so a single run lists all missing frames;
                // the continue keeps the null frame from being dereferenced.
                ADD_FAILURE() << "no frame " << name;
                continue;
            }
            EXPECT_EQ(frame->texture(), layer) << name;
        }
        if (!shot.boomName.empty()) {
            EXPECT_NE(effects.findRow(shot.boomName), nullptr) << shot.boomName;
        }
    }
}

TEST_F(GameDataTest, EveryGlyphOfBothImageFontsHasItsImage) {
    images.addSpriteFrames("font");
    // The braced list keeps both temporary maps alive until the loop ends, so holding them by
    // reference is fine.
    for (const lumen::GlyphMap& font : {lumen::sceneNormalGlyphs(), lumen::sceneNumaddGlyphs()}) {
        for (const auto& [code, glyph] : font) {
            const engine::SpriteFrame* frame = images.getFrame(glyph.imageName);
            ASSERT_NE(frame, nullptr) << glyph.imageName;
            // Wider than what the advance takes off, or the pen would go back.
            EXPECT_GT(frame->rect().size.width, glyph.xAdjust) << glyph.imageName;
        }
    }
}

TEST_F(GameDataTest, EveryParticleFileLoadsFromThePack) {
    addEverySheet();
    std::vector<std::string> names;
    // The file list comes from the source tree and the data from the pack, so a particle file that
    // was never packed is noticed. Only the bare file name is kept, since that is the name the
    // pack is asked for.
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::sourceDir() + "/data/particles")) {
        if (entry.path().extension() == ".plist") {
            names.push_back(entry.path().filename().string());
        }
    }
    // Without this an empty folder would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(names.empty());
    testing_support::LogCapture log;
    for (const std::string& name : names) {
        ASSERT_TRUE(LMCrypt::getSingleton().getFileData(name, "rb")) << name << " is not in the pack";
        engine::ParticleEmitter* emitter = engine::ParticleEmitter::create(name);
        ASSERT_NE(emitter, nullptr) << name << ": " << log.text();
        // A tenth of a second must be enough for each emitter to have at least one live particle.
        emitter->update(0.1f);
        EXPECT_GT(emitter->particleCount(), 0u) << name;
    }
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

}  // namespace
