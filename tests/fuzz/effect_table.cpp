// Arbitrary bytes as "aniobj.csv" and "imgmgr.csv" (the server can replace
// the table pack): every row the effect table accepts must make an effect
// that starts, runs and is dropped without reading out of bounds, dividing
// by zero or holding on to its nodes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/FakeRasterizer.h"
#include "engine/text/TextRenderer.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/anim/AniObj_FlyingFont.h"
#include "lumen/anim/AniObj_FlyingFont2.h"
#include "lumen/image/ImgMgr.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Built once as a static in the entry and shared by every later input. The extra retain() on the
// scene and the layer keeps both raw pointers usable after the pools of single inputs have
// drained.
struct Stage {
    engine::Scene* scene = nullptr;
    engine::Node* layer = nullptr;

    Stage() {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::TextRenderer::instance().setRasterizer(std::make_unique<engine::FakeRasterizer>());
        engine::Director& director = engine::Director::instance();
        director.setWindowSize({960, 640});
        scene = engine::Scene::create();
        scene->retain();
        director.runWithScene(scene);
        director.step(0);
        layer = engine::Node::create();
        layer->retain();
        scene->addChild(layer);
    }
};

void playEveryRow(lumen::AniObjMgr& effects, engine::Node* layer, const std::uint8_t* data, std::size_t size) {
    // The guards allow inputs of no bytes or one. Bytes 5 and 20 with a size of 3 give {5, 1, -3,
    // 7, 200, 1}.
    const int path[6] = {size > 0 ? data[0] : 0, 1, -3, 7, size > 1 ? data[1] * 10 : 0, static_cast<int>(size & 1)};
    bool loop = false;
    for (const auto& [name, row] : effects.rows()) {
        lumen::AniObj* object = effects.newAniObj(layer, name, true, loop, 0.75f, 0, loop, path, false);
        // Flipped before the null check, so a refused row also changes which rows after it loop.
        loop = !loop;
        if (!object) {
            continue;
        }
        // Both text types get their string before start(). The literal holds a backslash and an n,
        // not a line break.
        if (auto* text = dynamic_cast<lumen::AniObj_FlyingFont*>(object)) {
            text->setString("12\\n3ab");
        } else if (auto* text2 = dynamic_cast<lumen::AniObj_FlyingFont2*>(object)) {
            text2->setString("#ff0000-1");
            // Gives 0 to 79, so an input of 160 bytes asks for a font size of zero.
            text2->setFontSize(static_cast<int>(size % 80));
        }
        object->setPosition({10, 20});
        object->start();
    }
    // Six quarter-second frames make 1.5 seconds, which a looping effect may outlast; hence
    // cleanup() before the counts are checked.
    for (int frame = 0; frame < 6; ++frame) {
        engine::Director::instance().step(0.25f);
        effects.onIdle(0.25f);
    }
    effects.cleanup();
    require(effects.liveCount() == 0);
    // The layer is reused, so a child left here would carry over into the next input.
    require(layer->childCount() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    engine::AutoreleasePool pool;
    const char* text = reinterpret_cast<const char*>(data);
    {
        // The inner block destroys the image table right after its load is started and before a
        // frame is stepped, so the frames in playEveryRow run with the table already gone.
        lumen::ImgMgr images;
        images.reloadFromMem(text, size);
        images.addAsyncImg("fx");
        images.startAsyncLoad(stage.layer, [] {});
    }
    lumen::AniObjMgr effects;
    effects.reloadFromMem(text, size);
    playEveryRow(effects, stage.layer, data, size);
    pool.drain();
    return 0;
}
