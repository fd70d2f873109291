// The window face's input: mouse, wheel, keys and window events as a phone
// would send them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/gui/EditBox.h"
#include "engine/gui/TextInput.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "host/window/WindowInput.h"
#include "support/ScopedRenderState.h"
#include "support/StageTest.h"

namespace {

// Every touch and key the engine hands out, as lines.
class Recorder : public engine::StandardTouchHandler, public engine::KeyHandler {
public:
    // The dispatchers are shared by the whole program. Resetting them first drops handlers left by
    // earlier tests; resetting them again in the destructor keeps them from holding a pointer to a
    // recorder that is gone.
    Recorder() {
        engine::TouchDispatcher::instance().reset();
        engine::KeyDispatcher::instance().reset();
        engine::TouchDispatcher::instance().addStandardHandler(this, 0);
        engine::KeyDispatcher::instance().addHandler(this);
    }
    ~Recorder() override {
        engine::TouchDispatcher::instance().reset();
        engine::KeyDispatcher::instance().reset();
    }

    void touchesBegan(const Touches& touches) override { add("down", touches); }
    void touchesMoved(const Touches& touches) override { add("move", touches); }
    void touchesEnded(const Touches& touches) override { add("up", touches); }
    void touchesCancelled(const Touches& touches) override { add("cancel", touches); }
    // Whatever is not Back is written as menu, so a key that should send nothing shows up as an
    // extra line.
    bool keyPressed(engine::Key key) override {
        lines.push_back(key == engine::Key::Back ? "key back" : "key menu");
        return true;
    }

    // Writes one line per callback and not per finger, so the two fingers of a pinch must arrive
    // together to match. Coordinates are cut to whole numbers, not rounded: 490.9 is written as
    // 490.
    void add(const char* what, const Touches& touches) {
        std::string line = what;
        for (const engine::Touch* const touch : touches) {
            // Room for the longest case: three ints of up to 11 characters, three separators and
            // the closing null take 37 bytes.
            char finger[48];
            const engine::Vec2 at = touch->locationInView();
            std::snprintf(finger, sizeof finger, " %d@%d,%d", touch->id(), static_cast<int>(at.x),
                          static_cast<int>(at.y));
            line += finger;
        }
        lines.push_back(line);
    }

    std::vector<std::string> lines;
};

SDL_Event button(bool down, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The pointer's place travels in the wheel event itself, so a case needs no motion event before
// it. Positive notches turn away from the user.
SDL_Event wheel(int notches, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    return event;
}

// A repeat other than 0 marks a key that is being held down, not pressed anew.
SDL_Event key(SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

// SDL keeps typed text in a fixed array inside the event; snprintf cuts what does not fit and
// still ends it with a null.
SDL_Event text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", typed);
    return event;
}

// For a size change data1 and data2 carry the new width and height; for other window events they
// stay 0 here.
SDL_Event window(SDL_WindowEventID what, int w = 0, int h = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = w;
    event.window.data2 = h;
    return event;
}

SDL_Event typed(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event quit() {
    return typed(SDL_QUIT);
}

// The whole record is compared with the expected lines, so an empty list demands that nothing at
// all was sent.
struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

// Finger 1 is the mouse; 2 and 3 are the wheel's, starting 100 to each side of the pointer. A
// notch away multiplies that distance by 1.1, giving 290 and 510 around 400. A notch back divides
// by 1.1, giving 90.9 and so 309.09 and 490.9, written as 309 and 490.
TEST(WindowInput, TheMouseIsOneFingerTheWheelAPinchAndTheKeysBackAndMenu) {
    const std::vector<Case> cases = {
        {"a left click is a tap", {button(true, 10, 20), button(false, 10, 20)}, {"down 1@10,20", "up 1@10,20"}},
        {"dragging with the left button held moves the finger",
         {button(true, 10, 20), motion(30, 25), button(false, 30, 25)},
         {"down 1@10,20", "move 1@30,25", "up 1@30,25"}},
        {"moving without the button and other buttons touch nothing",
         {motion(5, 5), button(true, 5, 5, SDL_BUTTON_RIGHT), button(false, 5, 5, SDL_BUTTON_RIGHT)},
         {}},
        {"a notch away from the user spreads two fingers by a tenth about the pointer",
         {wheel(1, 400, 300)},
         {"down 2@300,300 3@500,300", "move 2@290,300 3@510,300", "up 2@290,300 3@510,300"}},
        {"a notch toward the user brings them together", {wheel(-1, 400, 300)},
         {"down 2@300,300 3@500,300", "move 2@309,300 3@490,300", "up 2@309,300 3@490,300"}},
        {"the wheel does nothing while the finger is down",
         {button(true, 1, 1), wheel(1, 1, 1), button(false, 1, 1)},
         {"down 1@1,1", "up 1@1,1"}},
        {"Escape is Back, F1 is Menu, held keys and others nothing",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_F1), key(SDLK_a)},
         {"key back", "key menu"}},
        {"a new size, the close and a lost device reach the shell",
         {window(SDL_WINDOWEVENT_SIZE_CHANGED, 1, 1), window(SDL_WINDOWEVENT_SIZE_CHANGED, 4000, 300),
          window(SDL_WINDOWEVENT_CLOSE), quit(), typed(SDL_RENDER_DEVICE_RESET)},
         {"size 1x1", "size 4000x300", "closed", "closed", "device reset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        // The callbacks write into the same record as the touches and keys, so their order is
        // checked too. They hold the recorder by reference, which is why it is declared before the
        // input. Closing the window and quitting the program both arrive at the second one.
        host::WindowInput input({[&](int w, int h) {
                                     recorder.lines.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
                                 },
                                 [&] { recorder.lines.push_back("closed"); },
                                 [&] { recorder.lines.push_back("device reset"); }});
        for (const SDL_Event& event : c.events) {
            input.handle(event);
        }
        EXPECT_EQ(recorder.lines, c.expected);
    }
}

class WindowTyping : public testing_support::StageTest {
protected:
    testing_support::ScopedRenderState renderState;
};

// The box's text goes from 刘 to 刘备x, back to 刘备, on to 刘备y and back to 刘备. The second Backspace is
// a repeat and still deletes, whereas a held Escape sends nothing. Escape reaches the key handler
// while the box is being edited and leaves the text as it is.
TEST_F(WindowTyping, TypedTextDeleteAndReturnGoToTheBoxThatHasTheKeyboard) {
    Recorder recorder;
    host::WindowInput input({});
    engine::EditBox* const box = engine::EditBox::create(engine::Size(200, 40), nullptr);
    stage().addChild(box);
    input.handle(text("lost"));  // no box has the keyboard yet
    box->beginEditing();
    for (const SDL_Event& event : {text("刘"), text("备x"), key(SDLK_BACKSPACE), text("y"), key(SDLK_BACKSPACE, 1),
                                   key(SDLK_ESCAPE)}) {
        input.handle(event);
    }
    EXPECT_EQ(box->text(), "刘备");
    input.handle(key(SDLK_RETURN));
    EXPECT_FALSE(engine::TextInput::instance().isOpen());
    input.handle(key(SDLK_BACKSPACE));  // without a box Backspace is nothing
    EXPECT_EQ(box->text(), "刘备");
    // Backspace and Return are missing here because they are not passed on as engine keys, whether
    // or not a box has the keyboard.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"key back"}));
}

}  // namespace
