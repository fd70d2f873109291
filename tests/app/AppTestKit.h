#pragma once

#include <set>
#include <string>

#include "support/ScopedRenderState.h"
#include "support/StageTest.h"
#include "support/TempDir.h"

class GameWorld;

namespace app_test {

// A stage with the shell's shared state made new around every test: the
// player state, the modal stack, the tutorial (finished, no lock), the map
// scene's link to the dialog host and its input flag, and file roots whose
// image table names a small sheet for every sheet a dialog loads.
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

private:
    testing_support::ScopedFileRoots m_roots;
    testing_support::ScopedRenderState m_render;
};

}  // namespace app_test
