#pragma once

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIInput;

// The clan chat: the last lines of the own clan's chat (ViewChat, added by
// the host), an entry and its send button, and the troop request, at most
// once every 900 seconds per account. The lines live in the clan state: the
// window asks for them when it opens and again every kPollSeconds while it
// is open (one ask at a time), puts the player's own lines in at once, and
// reloads its list on notification 26 (each line the server sends, and the
// end), once a frame however many came. Only the clan-chat tab is built; it
// is always the selected one. Modal.
class ChatUI : public UIForm, public fort::NotifyListener {
public:
    static constexpr float kPollSeconds = 5;
    static constexpr int kMaxLineLength = 36;  // characters the entry takes

    static ChatUI* create();
    bool init() override;
    ~ChatUI() override;

    // 26 reloads the list at the next frame; every id goes on to later listeners.
    bool onNotify(int id) override;

    // Does nothing (init runs it); out to the left edge, then closed (nothing runs it).
    void showFX(engine::Vec2 target);
    void closeFX();
    void close();
    // Closes the troop-support panel when it is open, then the chat, at once.
    void menuCloseCallback(engine::Ref* sender);

    void pressSend(engine::Ref* sender);
    void pressRequest(engine::Ref* sender);
    // The public-chat and clan-chat tabs (the public one is not built).
    void pressGGLT(engine::Ref* sender);
    void pressBHDH(engine::Ref* sender);

    // Asks the server for the chat anew, unless an ask is still queued.
    void poll();

    // Widgets (children of the window; null when their picture is missing).
    UIButton* sendButton = nullptr;
    UIButton* requestButton = nullptr;
    UIInput* chatInput = nullptr;
    UIButton* publicTab = nullptr;  // not built
    UIImage* publicTabLit = nullptr;  // not built
    UIButton* clanTab = nullptr;
    UIImage* clanTabLit = nullptr;
    UIButton* closeButton = nullptr;

private:
    void addLayout();
    // A line the player wrote, as the list shows it until the server's copy comes.
    void addOwnLine(const std::string& text, int chattype);
    void reloadSoon();
    void refreshList() const;
    std::string typedText() const;
    void clearEntry();
};
