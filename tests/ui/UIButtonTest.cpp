/*
 * Checks how a button reacts to a finger: its pressed look and bounce, its callback, the tutorial
 * lock and the click sound. Taps go through the form at points in its coordinates, and callbacks
 * add names to a shared log, so the log shows which buttons fired and in what order. The guide
 * manager is a singleton that can restrict input to one button; it is consulted on press, on
 * activation and for the sound. The sound tests add a manual clock and a recorder of played
 * effects.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "fort/guide/GuideMgr.h"
#include "fort/sound/SoundMgr.h"
#include "support/ScopedAudio.h"
#include "support/TempDir.h"
#include "ui/UiTestKit.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using ui_test::Log;

class Buttons : public ui_test::UiTest {
protected:
    Buttons() : panel(form(false)) {}

    UIForm* panel;
};

TEST_F(Buttons, APressShrinksThePressedImageAboutItsCentreAndOnlyOneBounceRunsAtATime) {
    UIButton* const ok = button(panel, "ok", 0, 0, 100, 40);
    engine::Node* const pressed = ok->selectedImage();
    finger.press(onForm(panel, 10, 10));
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(ok->normalImage()->isVisible());
    EXPECT_EQ(pressed->color(), Color3B(128, 128, 128));
    // After 0.08 s the image is at its smallest. At 0.9 of 100 by 40 it has lost 10 by 4 pixels,
    // and moving it by half of that, (5, 2), keeps its centre in place.
    advance(0.08f);
    EXPECT_FLOAT_EQ(pressed->scale(), 0.9f);
    EXPECT_EQ(pressed->position(), Vec2(5, 2));
    finger.release();

    // Held, so that a new bounce cannot be made at the first one's address.
    const engine::RefPtr<engine::Action> first = ok->pressAction;
    // The first bounce is only halfway through, so this press must keep it. A second one running
    // beside it would disturb the scale and position, which have to end at exactly 1 and (0, 0).
    finger.press(onForm(panel, 10, 10));  // 0.08 s after the first press
    EXPECT_EQ(ok->pressAction.get(), first.get());
    finger.release();
    advance(0.08f);
    EXPECT_FLOAT_EQ(pressed->scale(), 1.0f);
    EXPECT_EQ(pressed->position(), Vec2(0, 0));
    EXPECT_FALSE(ok->isBouncing());

    // The bounce has finished by now, so this press starts a new one.
    finger.press(onForm(panel, 10, 10));
    EXPECT_TRUE(ok->isBouncing());
    EXPECT_NE(ok->pressAction.get(), first.get());
    finger.release();
    EXPECT_EQ(log, (Log{"ok", "ok", "ok"}));
}

TEST_F(Buttons, ADisabledButtonIsGreyAndNeverSelected) {
    UIButton* const ok = button(panel, "ok", 0, 0);
    ok->setEnabled(false);
    EXPECT_EQ(ok->normalImage()->color(), Color3B(128, 128, 128));
    // This tap must leave no trace: the single "ok" in the log comes from the tap after the button
    // is enabled again.
    finger.tap(onForm(panel, 10, 10));
    EXPECT_FALSE(ok->isSelected());
    ok->setEnabled(true);
    EXPECT_EQ(ok->normalImage()->color(), Color3B::white());
    finger.tap(onForm(panel, 10, 10));
    EXPECT_EQ(log, (Log{"ok"}));
}

TEST_F(Buttons, AReloadShowsTheNewFrameWithAPressedImageThatIsNotGrey) {
    UIButton* const ok = button(panel, "ok", 0, 0, 100, 40);
    engine::SpriteFrame* const wide = frame(160, 50, "wide.png");
    ok->reload(wide);
    EXPECT_EQ(ok->getFrame(), wide);
    EXPECT_EQ(ok->contentSize(), engine::Size(160, 50));
    // The pressed image of a newly made button is grey, as the first test shows; after a reload it
    // is white.
    EXPECT_EQ(ok->selectedImage()->color(), Color3B::white());
    // (150, 45) lies outside the old 100 by 40 and inside 160 by 50, so the tap lands only if the
    // touch area has followed the frame.
    finger.tap(onForm(panel, 150, 45));  // on the new size only
    EXPECT_EQ(log, (Log{"ok"}));
}

TEST_F(Buttons, ACallbackWhoseTargetHasGoneIsNotCalled) {
    struct Screen : engine::Ref {
        void menuOKCallback(engine::Ref*) { ++calls; }
        int calls = 0;
    };
    auto* const screen = new Screen();
    UIButton* const ok = panel->addButton(frame(100, 40), screen, &Screen::menuOKCallback, 0);
    UIButton* const none = panel->addButton(frame(100, 40), screen, nullptr, 0);
    ok->activate();
    EXPECT_EQ(screen->calls, 1);
    // Drops the only reference, so the screen is destroyed here and must not be read afterwards.
    // The button does not keep its target alive; the next activate has to notice that it is gone.
    screen->release();
    ok->activate();
    none->activate();
    EXPECT_FALSE(none->hasCallback());
}

TEST_F(Buttons, TheTutorialLockLetsOnlyItsButtonReactAndIsLiftedBeforeItsCallback) {
    UIButton* const pointed = button(panel, "pointed", 0, 0);
    UIButton* const other = button(panel, "other", 200, 0);
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    pointed->setCallback([&](engine::MenuItem*) {
        // Reading the lock inside the callback shows the order: it is lifted first, so the
        // callback can set the next one without having it cleared afterwards.
        log.push_back(guide.isLocked() ? "pointed while locked" : "pointed");
        guide.setActiveBtn(other);  // the next step points at the other button
    });
    guide.setActiveBtn(pointed);
    // A press on a button outside the lock does not even change its look.
    finger.press(onForm(panel, 210, 10));
    EXPECT_FALSE(other->selectedImage()->isVisible());
    EXPECT_FALSE(other->isBouncing());
    finger.release();
    // The first tap fires "pointed" and moves the lock to "other". The second is therefore
    // ignored, and the third fires "other" and lifts the lock for good.
    finger.tap(onForm(panel, 10, 10));
    finger.tap(onForm(panel, 10, 10));
    finger.tap(onForm(panel, 210, 10));
    EXPECT_EQ(log, (Log{"pointed", "other"}));
    EXPECT_FALSE(guide.isLocked());
}

TEST_F(Buttons, ALockOnThePlaceholderBlocksEveryButtonAndALockedButtonThatDiesReleasesIt) {
    button(panel, "ok", 0, 0);
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    // With the lock on the placeholder no real button matches, so the tap below logs nothing.
    guide.lockAllButtons();
    EXPECT_TRUE(guide.lockedToPlaceholder());
    finger.tap(onForm(panel, 10, 10));
    {
        UIButton* const gone = button(panel, "gone", 200, 0);
        // Replaces the placeholder lock, so the lock now depends on a button that is about to die.
        guide.setActiveBtn(gone);
        gone->removeFromParent();
        // The button is really destroyed only here, once the pending references are dropped.
        drain();
    }
    // The pointed-at button went with its screen: nothing is pointed at any more.
    EXPECT_FALSE(guide.isLocked());
    EXPECT_EQ(guide.activeBtn(), nullptr);
    finger.tap(onForm(panel, 10, 10));
    EXPECT_EQ(log, (Log{"ok"}));
}

}  // namespace

namespace {

class ButtonSounds : public ui_test::UiTest {
protected:
    // Far ahead of any clock the sound service saw before, so that no
    // earlier click holds these back.
    ButtonSounds() : clock(4000000000), scopedClock(clock) {
        // The tests look only at which effects were requested, so the content does not matter.
        roots.assets().write("btn.mp3", "x");
        fort::SoundMgr::getSingleton().effectsOn = true;
    }
    // Taps, one second apart so that the sound service does not hold a click back.
    int clicksOfTapping(UIForm* panel, float x, float y) {
        clock.advanceMillis(1000);
        // Forgets earlier clicks, so that the result counts this tap alone.
        audio.recorder().clearCalls();
        finger.tap(onForm(panel, x, y));
        return static_cast<int>(audio.recorder().playedEffects().size());
    }

    testing_support::ScopedFileRoots roots;
    testing_support::ScopedAudio audio;
    // Must be declared before scopedClock, which is constructed from it and has to be destroyed
    // first.
    engine::ManualClock clock;
    engine::ScopedClock scopedClock;
};

TEST_F(ButtonSounds, EveryClickSoundsUnlessTheTutorialLockHoldsTheButton) {
    UIForm* const panel = form(false);
    UIButton* const pointed = button(panel, "pointed", 0, 0);
    panel->addButton(frame(100, 40), nullptr, 0)->setPosition(200, 0);
    EXPECT_EQ(clicksOfTapping(panel, 210, 10), 1);  // a button without a callback
    EXPECT_EQ(audio.recorder().playedEffects(), (std::vector<std::string>{"btn.mp3"}));
    // The lock silences the other button completely, while the locked one still clicks and runs
    // its callback.
    fort::GuideMgr::getSingleton().setActiveBtn(pointed);
    EXPECT_EQ(clicksOfTapping(panel, 210, 10), 0);
    EXPECT_EQ(clicksOfTapping(panel, 10, 10), 1);
    EXPECT_EQ(log, (Log{"pointed"}));
}

}  // namespace
