// The per-frame cost of idle dialogs and the cost of routing one tap through
// a dialog, which grow linearly with the forms on stage and with a form's
// buttons and embedded layers.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/touch/TouchDispatcher.h"
#include "ui/UIForm.h"

namespace {

engine::Scene* freshStage() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::TouchDispatcher::instance().reset();
    UIForm::clearAllModalForm();
    engine::Scene* const scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(0);
    return scene;
}

void idleForms(benchmark::State& state) {
    engine::AutoreleasePool pool;
    engine::Scene* const scene = freshStage();
    for (int i = 0; i < state.range(0); ++i) {
        scene->addChild(UIForm::create());
    }
    for (auto _ : state) {
        engine::Director::instance().step(1.0f / 60);
    }
    state.SetComplexityN(state.range(0));
    engine::Director::instance().reset();
}
BENCHMARK(idleForms)->Range(8, 512)->Complexity(benchmark::oN);

void tapThroughAForm(benchmark::State& state) {
    engine::AutoreleasePool pool;
    engine::Scene* const scene = freshStage();
    UIForm* const form = UIForm::create();
    engine::SpriteFrame* const frame = engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 20, 20));
    int pressed = 0;
    for (int i = 0; i < state.range(0); ++i) {
        form->addButton(frame, [&pressed](engine::Ref*) { ++pressed; }, 0)->setPosition(-400.0f + 30 * (i % 25), 0);
    }
    scene->addChild(form);
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    // Beside every button: the lookup walks all of them.
    const engine::Vec2 point = engine::Director::instance().designToWindow(engine::Vec2(480, 520));
    for (auto _ : state) {
        touches.beginTouch(1, point);
        touches.endTouch(1, point);
    }
    benchmark::DoNotOptimize(pressed);
    state.SetComplexityN(state.range(0));
    engine::Director::instance().reset();
}
BENCHMARK(tapThroughAForm)->Range(8, 256)->Complexity(benchmark::oN);

}  // namespace
