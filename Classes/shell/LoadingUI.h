#pragma once

#include <string>

#include "fort/hub/NotifyListener.h"
#include "ui/UIForm.h"

class UIImgBMFont;
class UIImgFont;
class UIThreeImage2;

// The loading dialog of the boot scene: the logo, the progress bar that
// follows the player state's loading progress (notification 8), an info line
// and the state line with the loading text. Its origin is the window centre.
class LoadingUI : public UIForm, public fort::NotifyListener {
public:
    // The bar's full width and the scale base of the loading art.
    static constexpr int kBarWidth = 660;
    static constexpr int kLineWidth = 800;

    static LoadingUI* create();
    bool init() override;
    ~LoadingUI() override;

    // The bar shows the player state's loading progress.
    void refresh();
    bool onNotify(int id) override;
    void refreshLoadingState(const std::string& text);
    // Nothing calls it.
    void refreshInfo(const std::string& text);

    // The widgets are children of the form; null when their art is missing.
    UIThreeImage2* progressBar = nullptr;
    UIImgFont* infoLine = nullptr;
    UIImgBMFont* stateLine = nullptr;
};

// The scale of the loading art for the window: max(W / 1136, H / 640) of its
// size in pixels.
float loadingArtScale();
