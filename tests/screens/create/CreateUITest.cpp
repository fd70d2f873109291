// The first start's form: its layout, the random name, the refusals in the
// message box (with the map kept still under the form), and an accepted name
// that registers the player, opens the HUD and starts the tutorial.
#include <gtest/gtest.h>

#include <string>

#include "app/BaseScreensFixture.h"
#include "engine/gui/EditBox.h"
#include "engine/text/TextRenderer.h"
#include "fort/guide/GuideMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "lumen/text/KeyWordMgr.h"
#include "screens/create/CreateUI.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIInput.h"
#include "ui/UIThreeImage2.h"

namespace {

class CreateUITest : public base_test::BaseScreenTest {
protected:
    // The word list has to be loaded before OK can check a name. The HUD is hidden and shown again
    // because showMainUI decides between HUD and form by the player's name, and the default one
    // has just been set.
    CreateUITest() {
        lumen::KeyWordMgr::getSingleton().load("keyword.csv");
        state().m_myInfo.uid = 7001;
        state().m_myInfo.uname = "uid_7001";  // the default name
        world().hideMainUI();
        world().showMainUI();
    }

    CreateUI& form() const {
        EXPECT_TRUE(world().createUI);
        return *world().createUI.get();
    }
    engine::EditBox& box() const { return *form().nameBox->editBox; }
    std::string boxText() const { return box().text(); }
    // Returns what the box holds after the text is set, which is what a later comparison has to
    // use, since the box has a length limit of its own.
    std::string boxText(const char* text) const {
        box().setText(text);
        return box().text();
    }
    std::string messageText() const {
        return world().msgUI_break ? world().msgUI_break->textLabel->getLabel()->getString() : "";
    }
    int registrations() const {
        int count = 0;
        for (const std::string& request : requests()) {
            // rfind from position 0 is a test for the beginning of the string; the & after the 8
            // keeps out longer ctrl numbers that start with 8.
            count += request.rfind("vellum_hero2ctrl2.php ctrl=8&", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CreateUITest, ThePlayerWithTheDefaultNameGetsTheFormInPlaceOfTheHud) {
    EXPECT_FALSE(world().mainUI);
    CreateUI& created = form();
    EXPECT_EQ(created.position(), engine::Vec2(0, 0));
    EXPECT_FALSE(mapInput());
    // The lines below go through these pointers, so a missing widget ends the test here.
    ASSERT_TRUE(created.panel && created.nameBox && created.okButton && created.randomButton);
    EXPECT_EQ(created.panel->position(), engine::Vec2(135, 81));  // centred, 50 below the middle
    // 135 + 690 / 2 puts the panel's middle at x 480.
    EXPECT_EQ(created.panel->getWidth(), 690);
    EXPECT_EQ(created.nameBox->position(), engine::Vec2(385, 269));
    EXPECT_EQ(created.okButton->position(), engine::Vec2(465, 121));
    EXPECT_EQ(created.randomButton->position(), engine::Vec2(745, 261));
    EXPECT_EQ(box().placeholder(), "请输入6到12个字符的名字");
    // The box takes more than the 12 bytes the rules allow, so a name that is too long can be
    // typed and is refused with a message rather than cut short.
    EXPECT_EQ(box().maxLength(), 16);
    EXPECT_FALSE(created.isModal) << "the form is not on the modal stack";
    EXPECT_EQ(fort::GuideMgr::getSingleton().step, fort::GuideMgr::kFinished) << "no tutorial before a name";
}

TEST_F(CreateUITest, ADrawnNameIsTheTextAndThePlaceholderForTheWholeSecond) {
    form().randomButton->activate();
    EXPECT_EQ(boxText(), "寿永贞");  // the clock stands at second 1700000000
    EXPECT_EQ(box().placeholder(), "寿永贞");
    // The draw depends on the clock's second, and the test's clock stands still, so a second press
    // gives the same name again.
    form().randomButton->activate();
    EXPECT_EQ(boxText(), "寿永贞");
    // Emptied, the box shows the drawn name as its hint, and OK wants a name.
    box().setText("");
    // The drawn name is now just a hint; OK judges the text of the box and must not take the
    // placeholder for a name.
    form().okButton->activate();
    EXPECT_EQ(box().placeholder(), "寿永贞");
    EXPECT_EQ(messageText(), "请输入6-12个字符（2-4个汉字）");
    EXPECT_EQ(registrations(), 0);
}

TEST_F(CreateUITest, ARefusedNameSaysWhyAndLeavesTheFormAsItWas) {
    struct Case {
        const char* name;
        const char* message;
    };
    // The rows reach different checks. "关" has 3 bytes and the sixteen letters fit the box but
    // exceed 12. "ADMIN1" has 6 and "关(羽)" has 3 + 1 + 3 + 1 = 8, so both pass the length and are
    // stopped by the word list. "uid_7001" has 8 bytes and is stopped for being the player's own
    // default name.
    const Case cases[] = {
        {"关", "请输入6-12个字符（2-4个汉字）"},
        {"abcdefghijklmnop", "请输入6-12个字符（2-4个汉字）"},
        {"ADMIN1", "输入名字包含限制关键字，请重新输入"},
        {"关(羽)", "输入名字包含限制关键字，请重新输入"},
        // The own default name would leave the player with neither form nor HUD.
        {"uid_7001", "这个名字不能使用，请换一个名字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept to prove that a refusal leaves the typed text in the box for correction.
        const std::string typed = boxText(c.name);
        form().okButton->activate();
        EXPECT_EQ(messageText(), c.message);
        EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNameRefused);
        EXPECT_EQ(boxText(), typed);
        EXPECT_EQ(state().m_myInfo.uname, "uid_7001");
        EXPECT_FALSE(world().mainUI);
        // Closing the box keeps the map still under the form.
        world().hideMsgUI_break();
        EXPECT_TRUE(world().createUI);
        EXPECT_FALSE(mapInput());
    }
    // Counted over the whole list of names, so one registration sent by any of the refusals would
    // show.
    EXPECT_EQ(registrations(), 0);
}

TEST_F(CreateUITest, AnAcceptedNameRegistersOpensTheHudAndStartsTheTutorial) {
    // Two Chinese characters are 6 bytes, the shortest length that is accepted.
    boxText("赵云");
    form().okButton->activate();
    EXPECT_FALSE(world().msgUI_break);
    EXPECT_FALSE(world().createUI);
    EXPECT_TRUE(world().mainUI);
    EXPECT_EQ(state().m_myInfo.uname, "赵云");
    const std::vector<std::string> sent = requests();
    ASSERT_FALSE(sent.empty());
    // The name travels as percent-encoded UTF-8, three bytes to a character: E8 B5 B5 and E4 BA
    // 91. As the front of the queue it also shows that nothing was sent ahead of the registration.
    EXPECT_EQ(sent.front(), "vellum_hero2ctrl2.php ctrl=8&index=0&uname=%E8%B5%B5%E4%BA%91&msgnums=1");
    EXPECT_TRUE(fort::GuideMgr::getSingleton().isEquVal(0, 0));
    EXPECT_TRUE(world().guideUI) << "the tutorial opens with its speech box";
}

TEST_F(CreateUITest, WithoutADialogHostNothingIsRegistered) {
    engine::RefPtr<CreateUI> alone(CreateUI::create());
    ASSERT_TRUE(alone);
    stage().addChild(alone.get());
    // The form is built and on the stage before the host is taken away, so OK runs with a good
    // name but nowhere to go on to. It then has to leave the name and the request queue untouched,
    // rather than register a player who gets no HUD.
    setSceneHost(nullptr);
    alone->nameBox->editBox->setText("赵云");
    alone->okButton->activate();
    EXPECT_EQ(state().m_myInfo.uname, "uid_7001");
    EXPECT_EQ(registrations(), 0);
}

class CreateUIGolden : public CreateUITest {
protected:
    // The base class has already opened the form. The glyph manager is dropped afterwards, and
    // once more in the destructor, so that the picture does not depend on which tests ran before.
    CreateUIGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
    }
    ~CreateUIGolden() override { lumen::MapFont2Mgr::destroySingleton(); }
};

TEST_F(CreateUIGolden, TheFormAfterARandomDraw) {
    // The fixed clock makes the drawn name the same on any run, without which a golden picture
    // could not match.
    form().randomButton->activate();
    EXPECT_TRUE(drawnAs("create_random_name.png", "screens/create/golden"));
}

// The name the keyboard typed reads on its box.
TEST_F(CreateUIGolden, TheFormWithATypedName) {
    // Goes the keyboard's way through the box instead of setText; the text has to come between the
    // beginning and the end of editing.
    box().beginEditing();
    box().insertText("张翼德");
    box().endEditing();
    EXPECT_TRUE(drawnAs("create_typed_name.png", "screens/create/golden"));
}

}  // namespace
