#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIButton;
class UIImage;
class UIImgBMFont;
class UIInput;

namespace engine {
class Node;
}

// The join-type names of the older clan window, by join type.
extern const std::array<const char*, 3> clanJoinTypeNames;

// An older clan window that nothing opens (the host has its pair): three tabs
// (join, create, search), an emblem chooser and a clan information page, of
// which the join, search and information pages show their lists
// (ViewJoinClan, ViewSearchClan, ViewClanInfo, added by the host) of ten
// placeholder rows. Its create and search controls have no operation and it
// sends nothing: it shows a layout and switches pages. Modal.
class ClanUI : public UIForm, public fort::NotifyListener {
public:
    enum Page { kJoin = 1, kInfo = 2, kCreate = 3, kEmblems = 4, kSearch = 5 };
    static constexpr int kEmblemButtons = 50;

    static ClanUI* create();
    bool init() override;
    ~ClanUI() override;

    // Handles nothing; every id goes on to later listeners.
    bool onNotify(int id) override;

    void menuCloseCallback(engine::Ref* sender);
    void close();
    // In from the top edge; down and out, then closed. Nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();

    // Shows one page (and its list, when the host holds it), hiding the others.
    void refreshType(int newPage);
    // The create page with both entries empty.
    void refreshCreate();

    // The tabs.
    void onJoinClanUp(engine::Ref* sender);
    void onCreateClanUp(engine::Ref* sender);
    void onSearchClanUp(engine::Ref* sender);
    // The emblem chooser, from the create page; back to the create page
    // (no widget calls it); the own clan (does nothing; no widget calls it).
    void menuBrowseCallback(engine::Ref* sender);
    void menuIconBackCallback(engine::Ref* sender);
    void onMyClanUp(engine::Ref* sender);

    int page = kJoin;
    int joinType = 0;  // into clanJoinTypeNames; nothing changes it

    engine::Node* joinSheet = nullptr;
    engine::Node* infoSheet = nullptr;
    engine::Node* createSheet = nullptr;
    engine::Node* iconSheet = nullptr;
    engine::Node* searchSheet = nullptr;
    UIButton* joinTab = nullptr;
    UIImage* joinTabLit = nullptr;
    UIButton* createTab = nullptr;
    UIImage* createTabLit = nullptr;
    UIButton* searchTab = nullptr;
    UIImage* searchTabLit = nullptr;
    UIInput* nameInput = nullptr;
    UIInput* sloganInput = nullptr;
    UIImgBMFont* clanTypeText = nullptr;
    UIImgBMFont* requirementText = nullptr;
    UIButton* iconButton = nullptr;
    UIButton* typePrev = nullptr;
    UIButton* typeNext = nullptr;
    UIButton* requirementPrev = nullptr;
    UIButton* requirementNext = nullptr;
    UIButton* createButton = nullptr;
    UIInput* searchInput = nullptr;
    UIButton* searchButton = nullptr;
    std::array<UIButton*, kEmblemButtons> iconButtons{};

private:
    void addTabs(float height);
    void addCreatePage();
    void addSearchPage();
    void addEmblemButtons();
    UIInput* addEntry(engine::Node* sheet, engine::Size size, int maxLength, float x, float y);
    void lightTab(UIButton* tab, UIImage* lit);
};
