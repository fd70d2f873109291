#pragma once

#include <string>

#include "support/ScopedRenderState.h"
#include "support/StageTest.h"
#include "support/TempDir.h"

#include "ui/UIForm.h"

class GameWorld;

namespace app_test {

// A dialog stand-in that places itself, as a dialog's own init does.
class StubForm : public UIForm {
public:
    bool init() override {
        if (!UIForm::init()) {
            return false;
        }
        setPosition(7, 9);
        return true;
    }
};

// A stage with the shell's shared state made new around every test: the
// player state, the map scene, the modal stack, the notification hub and the
// tutorial (finished, no lock); the fake text rasteriser and empty caches.
class AppTest : public testing_support::StageTest {
protected:
    AppTest();
    ~AppTest() override;

    // Whether the sheet's texture is loaded now.
    static bool sheetLoaded(const std::string& name);
    // The map scene's input flag and its link to the host.
    static bool mapInput();
    static void setMapInput(bool on);
    static GameWorld* sceneHost();
    static void setSceneHost(GameWorld* host);
    // A player past the tutorial and the check-in's seven days: a map scene
    // built resumes no tutorial and the HUD offers no check-in. It makes the
    // player state: call it once the tables its making loads are in place.
    static void pastTheTutorial();

private:
    testing_support::ScopedRenderState m_render;
};

// File roots whose image table names one small sheet for every sheet a
// dialog loads (for the dialog host's protocol).
class FixtureSheets {
public:
    FixtureSheets();

private:
    testing_support::ScopedFileRoots m_roots;
};

// The game's own tables and sheets from the data pack the build made: the
// image table, the view strings, and the HUD's sheet "mainui" loaded. The
// assets root is a folder of its own beside the build's packs, so a test can
// add files (sounds) to it.
class GamePack {
public:
    GamePack();
    ~GamePack();
    GamePack(const GamePack&) = delete;
    GamePack& operator=(const GamePack&) = delete;

    // A file of the assets root, beside the packs.
    void addAsset(const std::string& name, const std::string& contents) const { m_assets.write(name, contents); }

private:
    std::string m_previousAssets;
    std::string m_previousWritable;
    testing_support::TempDir m_assets;
    testing_support::TempDir m_writable;
};

}  // namespace app_test
