/*
 * Builds a scrolling text page once, in init: two sections of the same layout and a footer, all
 * placed on one form of fixed size that becomes the scroll view's container. Heights count from
 * the form's bottom, so a section is handed its top edge and subtracts its way down. The texts mix
 * plain strings with colour markup, and configured values are escaped before they are joined to
 * it.
 */
#include "screens/reward/ViewNeice_xx.h"

#include "engine/base/Create.h"
#include "lumen/atlas/MapFont2.h"
#include "screens/reward/RewardKit.h"
#include "shell/DialogIds.h"
#include "shell/GameWorld.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"

namespace {

using namespace reward_screens;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr float kLabelX = 20;
constexpr float kTextX = 160;
constexpr float kLine = 40;
constexpr const char* kDates = "11月29日--12月6日";
constexpr const char* kRule = "按照格式在指定的活动专区中发帖，以玩家跟帖数量进行排名。";

// A configured text (the game's own name, address and group number): shown as written.
std::string configured(const char* key) {
    // Escaped because addFooter joins these values to strings with colour codes; a markup sign
    // inside a value would otherwise be read as markup.
    return lumen::MapFont2::escapeMarkup(viewText(key));
}

}  // namespace

ViewNeice_xx* ViewNeice_xx::create(float width, float height) {
    return engine::createInitialized<ViewNeice_xx>(width, height);
}

bool ViewNeice_xx::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    engine::ScrollView* const scroll = engine::ScrollView::create(engine::Size(width, height));
    UIForm* const content = UIForm::create();
    if (!scroll || !content) {
        return false;
    }
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setScrollDelegate(this);
    addChild(scroll);
    scroll->setPosition((windowWidth() - width) / 2 + 90, (windowHeight() - height) / 2 - 28);
    view = scroll;
    content->setAnchorPoint(engine::Vec2(0, 0));
    content->setPosition(0, 0);
    content->setContentSize(engine::Size(kContentWidth, kContentHeight));
    if (GameWorld* const world = host()) {
        content->ownerForm = world->form(FormId::Neice);
    }
    scroll->setContainer(content);
    addSection(*content, kContentHeight, "ui_neice_xxhd_title1", "把自己布阵的都城秀出来，截图并上传，可以获得钻石奖励！",
               "1.上传就得#c9fe633000钻石",
               "2.测试结束后，将在论坛评选布局的前三名，获得前三名的玩家可以在不删档测试中得到神秘大奖",
               "#60bfda截图内容为玩家本人的布阵图");
    addSection(*content, kContentHeight - 480, "ui_neice_xxhd_title2", "活动期间内，在论坛发布自己的游戏心得，就可以获得奖励",
               "1.发帖就得#c9fe633000钻石",
               "2.测试结束后，将在论坛评选心得的前三名，获得前三名的玩家可以在不删档测试中得到神秘大奖",
               "#60bfda游戏心得具体内容不限");
    addFooter(*content);
    // Offset 0 would show the page's bottom. For a view 400 high, 400 - 1200 = -800 moves the page
    // down until its top meets the view's top.
    scroll->setContentOffset(engine::Vec2(0, height - kContentHeight), false);
    return true;
}

void ViewNeice_xx::addSection(UIForm& content, float top, const char* title, const char* kind, const char* award,
                              const char* prize, const char* hint) {
    UIImage* const left = image(content, "ui_neice_xxhd_back1", 0, top - 160);
    // The right half is the same picture mirrored. Flipped about its left edge it reaches
    // leftwards, so it stands at two widths to cover the second: with a width of 320 it is placed
    // at 640 and fills 320 to 640.
    if (UIImage* const right = image(content, "ui_neice_xxhd_back1", 2 * sizeOf(left).width, top - 160)) {
        right->setScaleX(-1);
    }
    image(content, title, 170, top - 100, 1);
    struct Line {
        const char* label;
        const char* text;
        int width;
        float y;
    };
    // The gaps leave room for wrapped text. The hint stands at top - 510: 690 in the first section
    // and 210 in the second, whose top is 720, just above the footer's first line at 150. The
    // empty label lets the prize continue the award.
    const Line lines[] = {
        {"活动时间：", kDates, 400, top - 190},   {"活动类型：", kind, 450, top - 190 - kLine},
        {"活动奖励：", award, 450, top - 190 - 3 * kLine}, {"", prize, 450, top - 190 - 4 * kLine},
        {"评奖规则：", kRule, 450, top - 190 - 6 * kLine}, {"温馨提示：", hint, 450, top - 190 - 8 * kLine},
    };
    for (const Line& line : lines) {
        text(content, line.label, 26, 200, kLeft, kLabelX, line.y, 2);
        text(content, line.text, 24, line.width, kLeft, kTextX, line.y, 2);
    }
}

// Four lines at 150, 110, 70 and 30; a fifth would fall below the form's bottom edge.
void ViewNeice_xx::addFooter(UIForm& content) {
    const float y = 150;
    text(content, configured("neice_brand") + "官方网址：", 24, 600, kLeft, kLabelX, y, 2);
    text(content, "#60bfda" + configured("neice_site"), 24, 600, kLeft, kLabelX, y - kLine, 2);
    text(content, "游戏官方QQ群：#c9fe63" + configured("neice_qq_group"), 24, 600, kLeft, kLabelX, y - 2 * kLine, 2);
    text(content, "加入群即可领取#c9fe63500钻石", 24, 600, kLeft, kLabelX, y - 3 * kLine, 2);
}
