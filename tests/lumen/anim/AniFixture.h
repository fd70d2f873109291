/*
 * Sets up what an effect needs to play: a sheet of frames of known sizes, a table of effect rows
 * and a running scene with a layer. The image and font managers are singletons that outlive a
 * test, while the effect manager belongs to the fixture. A test creates an effect by its row name
 * with make(), starts it and moves time on with tick(), so no real clock is involved. The rows
 * give times in milliseconds, mostly multiples of 125, which ticks of an eighth or a quarter of a
 * second meet exactly.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "lumen/font/FontMgr.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/image/ImgMgr.h"
#include "support/EngineTest.h"
#include "support/ScopedRenderState.h"
#include "support/SheetFixture.h"
#include "support/TempDir.h"

namespace anim_fixture {

// Effect rows of known timings over the frames of the sheet "fx".
inline const char* const kEffects =
    "name,type,str_param1,str_param2,int_param1,int_param2,int_param3,int_param4,int_param5,int_param6,int_param7\n"
    "once,normal,a,,3,125,100,,,,\n"
    "big,normal,a,,3,125,250,,,,\n"
    "pulse,flash,fl,,2,250,100,500,,,\n"
    "slide,move,mv,,2,125,,,,,\n"
    "fall,down,fall,hit,2,125,2,125,100,500,0\n"
    "fall30,down,fall,hit,2,125,2,125,100,500,30\n"
    "still,waitfadeout,still,,1000,500,500,,,,\n"
    "rise,flyingfont,scene_numadd,,500,40,,,,,\n"
    "nopic,normal,missing,,2,125,100,,,,\n"
    "war,flyingfont2,,,500,40,,,,,\n";

// A running scene with a layer to put effects on, the sheet "fx" loaded in
// the image manager and the digit font registered.
class AniTest : public testing_support::EngineTest {
protected:
    AniTest() {
        lumen::MapFont2Mgr::destroySingleton();  // a fresh atlas over the fake rasteriser
        std::vector<testing_support::FixtureFrame> frames;
        for (const auto& run : {testing_support::frameRun("a", 3, 20, 20), testing_support::frameRun("fl", 2, 16, 16),
                                testing_support::frameRun("mv", 2, 10, 10), testing_support::frameRun("fall", 2, 8, 8),
                                testing_support::frameRun("hit", 2, 12, 12)}) {
            frames.insert(frames.end(), run.begin(), run.end());
        }
        frames.push_back({"still", 30, 30});
        for (int digit = 0; digit <= 9; ++digit) {
            // Each digit has its own width, 10 plus its value, so the width of a text tells which
            // glyphs it was built from: "12" is 11 + 12 = 23.
            frames.push_back({"numadd0_" + std::to_string(digit), 10 + digit, 16});
        }
        testing_support::writeSheet("fx", frames);
        const std::string table = "imgname,plistname,imgfile,format\nfx,fx.plist,fx.png,rgba8888\n";
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        images.reloadFromMem(table.data(), table.size());
        // The manager may still hold the sheet from an earlier test; dropping it first makes the
        // next line load the one just written.
        images.removeRes("fx");
        images.addSpriteFrames("fx");
        lumen::registerSceneNumaddFont(lumen::FontMgr::getSingleton());

        const std::string effectsTable = kEffects;
        effects.reloadFromMem(effectsTable.data(), effectsTable.size());

        scene = engine::Scene::create();
        director().runWithScene(scene);
        director().step(0);
        layer = engine::Node::create();
        scene->addChild(layer);
    }

    // Runs before the members and the engine base are destroyed, so the effects let go of their
    // sprites while the scene still stands.
    ~AniTest() override { effects.cleanup(); }

    // One frame: the engine's actions, then the effects, as the map scene's tick does.
    void tick(float dt) {
        // The actions go first so that the effects judge the state of this tick and not that of
        // the tick before.
        director().step(dt);
        effects.onIdle(dt);
    }

    // The manager keeps the object. With release set, the pointer must not be used after the tick
    // in which the effect finishes. No path is passed, so an effect that moves along one has to be
    // created through the manager directly.
    lumen::AniObj* make(const std::string& name, bool release = false, bool loop = false, float limit = -1,
                        engine::Node* node = nullptr) {
        return effects.newAniObj(node ? node : layer, name, release, loop, limit, 0, false, nullptr, false);
    }

    engine::SpriteFrame* frame(const std::string& name) { return lumen::ImgMgr::getSingleton().getFrame(name); }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState render;
    engine::Scene* scene = nullptr;
    engine::Node* layer = nullptr;
    lumen::AniObjMgr effects;
};

}  // namespace anim_fixture
