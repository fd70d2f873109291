/*
 * Keeps a fixed ring of text lines and reuses them, so a new note overwrites the oldest instead of
 * adding a label. init stacks the empty lines from the top of the window; addNote takes the line
 * at nextLine, pushes the others up and restarts the hold and fade on it.
 */
#include "shell/NotifyUI.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "ui/UIImgBMFont.h"

namespace {

constexpr int kTextSize = 30;
constexpr int kTextWidth = 800;
constexpr int kCentred = 1;
constexpr int kNewestFromTop = 264;

engine::Size windowSize() {
    return engine::Director::instance().visibleSize();
}

}  // namespace

NotifyUI* NotifyUI::create() {
    return engine::createInitialized<NotifyUI>();
}

bool NotifyUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    nextLine = 0;
    const int width = static_cast<int>(windowSize().width);
    const int height = static_cast<int>(windowSize().height);
    for (int i = 0; i < kLines; ++i) {
        UIImgBMFont* const line = addImgBMFont("", kTextSize, kTextWidth, kCentred, 1);
        if (line) {
            // In a window 960 wide the lines start at x = 80, which centres their 800 width.
            line->setPosition(static_cast<float>((width - kTextWidth) / 2), static_cast<float>(height - kLineHeight * (i + 1)));
        }
        lines[static_cast<std::size_t>(i)] = line;
    }
    return true;
}

void NotifyUI::addNote(const std::string& text) {
    UIImgBMFont* const line = lines[static_cast<std::size_t>(nextLine)];
    // Wraps from 7 back to 0.
    nextLine = (nextLine + 1) % kLines;
    for (UIImgBMFont* const other : lines) {
        if (other && other != line) {
            other->setPosition(other->position().x, other->position().y + kLineHeight);
        }
    }
    if (!line) {
        return;
    }
    line->setString("");
    line->setString(text);
    line->setColor(engine::Color3B(255, 0, 0));
    line->setPosition(line->position().x, static_cast<float>(static_cast<int>(windowSize().height) - kNewestFromTop));
    if (lumen::MapFont2* const label = line->getLabel()) {
        label->setOpacity(255);
        // A reused line may still be waiting or fading from its last note. Without the stop, that
        // old fade would run on and hide the new text early.
        label->stopAllActions();
        label->runAction(engine::Sequence::create(engine::DelayTime::create(kHoldSeconds), engine::FadeOut::create(kFadeSeconds)));
    }
}
