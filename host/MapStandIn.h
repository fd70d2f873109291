#pragma once

#include <string>

namespace host {

// TEMPORARY, until the app shell's boot scene and map touch layer bring the
// map scene up: after the login the host loads what the boot scene would
// (the image and effect tables, the map's two sheets), builds the map scene
// into an engine scene with a touch layer that hands one finger to it, and
// runs that scene. The app shell retires this file.
class MapStandIn {
public:
    // Builds and runs the map scene for a window of that size in pixels.
    static void start(int width, int height);
    // The map scene's tick for one frame of frameMs whole milliseconds.
    static void frame(int frameMs);
    // One line about the scene for the state printout.
    static std::string describe();
};

}  // namespace host
