/*
 * Builds the stage that the effect tests share. The constructor writes a sheet into temporary
 * folders, registers it with the image manager, and only then runs a scene and hangs a layer in
 * it, so frames can be looked up by name from the first line of a test.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "lumen/image/ImgMgr.h"
#include "support/EngineTest.h"
#include "support/ScopedRenderState.h"
#include "support/SheetFixture.h"
#include "support/TempDir.h"

namespace effect_fixture {

// A running scene with a layer for particles and projectiles, and the sheet
// "fx" holding the frames that bursts and shots name.
class EffectTest : public testing_support::EngineTest {
protected:
    EffectTest() {
        std::vector<testing_support::FixtureFrame> frames;
        for (const auto& run : {testing_support::frameRun("gold", 6, 10, 10), testing_support::frameRun("oil", 7, 10, 12),
                                testing_support::frameRun("buildingbomb_", 23, 16, 16),
                                testing_support::frameRun("bomb005_", 6, 12, 12)}) {
            frames.insert(frames.end(), run.begin(), run.end());
        }
        frames.push_back({"jian02", 40, 8});
        frames.push_back({"bomb001", 14, 14});
        frames.push_back({"arrowhit", 20, 20});
        testing_support::writeSheet("fx", frames);
        const std::string table = "imgname,plistname,imgfile,format\nfx,fx.plist,fx.png,rgba8888\n";
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        images.reloadFromMem(table.data(), table.size());
        // The image manager is a singleton that outlives a test, so the name is dropped first and
        // its frames are then added from the sheet just written.
        images.removeRes("fx");
        images.addSpriteFrames("fx");

        scene = engine::Scene::create();
        director().runWithScene(scene);
        director().step(0);
        layer = engine::Node::create();
        scene->addChild(layer);
    }

    engine::SpriteFrame* frame(const std::string& name) const { return lumen::ImgMgr::getSingleton().getFrame(name); }

    // Members are built before the constructor body runs, so the temporary folders stand before
    // the sheet is written.
    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState render;
    engine::Scene* scene = nullptr;
    engine::Node* layer = nullptr;
};

}  // namespace effect_fixture
