#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;

namespace engine {
class Node;
}

// The card draw: one card for soul, one or three for gems, at the prices of
// lottery_rules (LotteryRules.h). A paid draw sends its request and plays
// the drawing animation until the server's drawn cards arrive (notification
// 20); a short reveal, then the drawn card (or the three) with portrait,
// quality halo and name. A draw the server cannot pay (notification 28)
// gives the buttons back with a line saying why, the money as the server
// holds it. The buttons wait while a draw runs. Slides in from above; modal.
class LotteryUI : public UIForm, public fort::NotifyListener {
public:
    static constexpr float kPanelWidth = 840;
    static constexpr float kPanelHeight = 607;
    static constexpr int kDraws = 3;

    static LotteryUI* create();
    bool init() override;
    ~LotteryUI() override;

    // 1: the gem and soul counts; 20 (the cards arrived): the reveal; 28 (the
    // draw refused): the buttons back and the reason. Always true.
    bool onNotify(int id) override;

    // The three draw buttons.
    void getCard1(engine::Ref* sender);
    void getCard2(engine::Ref* sender);
    void getCard3(engine::Ref* sender);
    // The badges and counts over the buttons hidden, the prices shown.
    void refresh();
    // The reveal, then the result of the last draw.
    void showResultFX();
    void showResult();

    void menuCloseCallback(engine::Ref* sender);
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();

    // A drawn card on the dialog: a sheet with the card's halo, portrait and name.
    struct ResultCard {
        engine::Node* sheet = nullptr;
        UIImage* halo = nullptr;
        UIImage* portrait = nullptr;
        UIImgBMFont* name = nullptr;
    };

    std::array<UIButton*, kDraws> drawButtons{};
    std::array<UIImgBMFont*, kDraws> priceTexts{};
    std::array<UIImage*, kDraws> freeBadges{};
    std::array<UIImgBMFont*, kDraws> countTexts{};
    std::array<ResultCard, kDraws> resultCards{};
    UIImgBMFont* gemText = nullptr;
    UIImgBMFont* soulText = nullptr;
    UIImage* drawAnim = nullptr;
    UIImage* revealImage = nullptr;
    // Why the server refused the last draw; hidden until it does.
    UIImgBMFont* refusalText = nullptr;
    // The kind of the last draw pressed, 1 to 3; 0 until one is.
    int drawKind = 0;

private:
    void addLayout();
    void addMoney();
    void addDrawButtons();
    ResultCard addResultCard(engine::Vec2 centre);
    void startDraw(int kind);
    // A drawn card on a result card; false (the card hidden) for a card the
    // catalogue lacks.
    bool showCardOn(ResultCard& card, int cardId);
    void showMoney();
    bool drawRuns() const;
    void enableDraws(bool enabled);
    void showRefusal();
};
