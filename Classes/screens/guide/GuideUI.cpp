/*
 * Shows the tutorial's spoken instructions and lets OK move the tutorial on. The current pair
 * lives in the tutorial manager, not in the box: guide() reads it, finds its speech in the rules
 * table and passes the text to setChat(). OK looks the pair up again and either swaps the text in
 * place or hides the box before the manager moves on.
 */
#include "screens/guide/GuideUI.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "fort/guide/GuideMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "screens/base/ScreenKit.h"
#include "screens/guide/GuideUIRules.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

constexpr float kTextX = 360;

fort::GuideMgr& tutorial() {
    return fort::GuideMgr::getSingleton();
}

}  // namespace

GuideUI* GuideUI::create() {
    return engine::createInitialized<GuideUI>();
}

bool GuideUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    at(addImage(frameOf("ui_guide_npc"), 0), 100, 0);
    textFrame = at(addImage(frameOf("ui_guide_rect2"), 0), 330, 360);
    okButton = at(addButton(frameOf("ui_main_btn_ok"), this, &GuideUI::menuCloseCallback, 0), 430, 170);
    chatLabel = at(addImgBMFont("", 26, 350, lumen::MapFont2::kAlignLeft, 1), kTextX, 480);
    if (chatLabel) {
        chatLabel->setString("lalal");
        if (lumen::MapFont2* const label = chatLabel->getLabel()) {
            label->setLineBreakWithoutSpace(true);
        }
    }
    // Comes after the label is made, since setChat() drops the text when there is no label.
    guide();
    setMe_ModalForm();
    return true;
}

void GuideUI::guide() {
    const fort::GuideMgr& guideMgr = tutorial();
    if (const guide_ui_rules::Speech* const speech = guide_ui_rules::speechAt(guideMgr.step, guideMgr.subStep)) {
        setChat(base_screens::viewText(speech->key), speech->markups);
    }
}

void GuideUI::setChat(const std::string& text, int markups) {
    if (!chatLabel) {
        return;
    }
    chatLabel->setString(text);
    // size() counts bytes with the colour marks included, which is the length textY() expects.
    chatLabel->setPosition(kTextX, static_cast<float>(guide_ui_rules::textY(static_cast<int>(text.size()), markups)));
}

void GuideUI::menuCloseCallback(engine::Ref*) {
    const engine::RefPtr<GuideUI> keep(this);  // closing removes the box
    fort::GuideMgr& guideMgr = tutorial();
    GameWorld* const host = GameWorld::current();
    const guide_ui_rules::Speech* const speech = guide_ui_rules::speechAt(guideMgr.step, guideMgr.subStep);
    if (!speech) {
        // The tutorial moved on under the box: it closes and the pair shows
        // its own pointer, rather than a box that cannot be closed.
        if (host) {
            host->hideGuideUI();
        }
        guideMgr.refresh(guideMgr.step, guideMgr.subStep);
        return;
    }
    if (!speech->closes) {
        // The manager has to move first, because guide() reads the new pair from it.
        guideMgr.refresh(speech->next);
        guide();
        return;
    }
    if (host) {
        host->hideGuideUI();
    }
    // The speech lies in a static table and the box is held by keep, so both are still valid after
    // the hide.
    guideMgr.refresh(speech->next);
}
