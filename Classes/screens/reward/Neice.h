#pragma once

#include <array>
#include <initializer_list>

#include "engine/base/WeakPtr.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;

namespace engine {
class ParticleEmitter;
}

// The test-period event panel (nothing in play opens it): eight tabs down
// its left side, a ten-day sign-in, double resources from raids, town-hall
// milestones, the award for finishing the beginner chain, achievement
// milestones, honour milestones that pay hero cards, hero-level milestones
// and two forum events. The dialog host makes its six page lists with it and
// the panel shows the one of the tab chosen; a tab glows while its next
// milestone can be claimed. Modal; it follows the game only through its own
// claims and those of its pages.
class Neice : public UIForm {
public:
    static constexpr int kTabs = 8;

    static Neice* create();
    bool init() override;

    void showQDSL(engine::Ref* sender);
    void showSBZY(engine::Ref* sender);
    void showJSDR(engine::Ref* sender);
    void showCZDR(engine::Ref* sender);
    void showCJDR(engine::Ref* sender);
    void showRYZZ(engine::Ref* sender);
    void showWJSJ(engine::Ref* sender);
    void showXXHD(engine::Ref* sender);
    void showIndex(int tab);
    // Each glowing tab lights while its next milestone can be claimed.
    void refreshFX();
    // The growth-task award: 200000 gold, 200000 grain and 2000 gems once.
    void getCZAward(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void close();

    int curIndex = 0;
    std::array<UIButton*, kTabs> tabButtons{};
    std::array<engine::Node*, kTabs> pages{};
    // On the tabs 0, 2, 3, 4, 5 and 6, in that order.
    std::array<engine::WeakPtr<engine::ParticleEmitter>, 6> tabGlows;
    UIButton* czAwardButton = nullptr;
    UIImage* czAwardDone = nullptr;

private:
    void addFrame();
    void addTabs();
    void addPages();
    void addBackPair(engine::Node& page, const char* frame, float y);
    void addEventText(engine::Node& page, const char* title, std::initializer_list<const char*> lines);
    void addGrowthAward(engine::Node& page);
    void addGlows();
    void showGrowthAward();
};
