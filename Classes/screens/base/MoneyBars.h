#pragma once

class UIForm;
class UIThreeImage2;

namespace fort {
struct UserInfo;
}

// The gold and grain bars across the top of the barracks and the shop, each
// a back, a fill and a shine, and the gems' back beside them; the fills
// follow the player's money.
struct MoneyBars {
    // Puts the bars on the form, the gold bar's back at (x, y).
    void addTo(UIForm& form, float x, float y);
    void refresh(const fort::UserInfo& me);

    // Children of the form; null while their picture is missing.
    UIThreeImage2* gold = nullptr;
    UIThreeImage2* grain = nullptr;
};
