#pragma once

// The application object: the platform shell creates one and drives it with
// the launch, background and foreground events. Main thread only.
class GameApp {
public:
    GameApp();
    // Ends the audio engine.
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The start of the game, once, after the shell has set the window size:
    // the player state, the game core's message boxes and notes routed to the
    // dialogs, the design size, the HTTP client, 60 frames a second and the
    // boot scene. Always true.
    bool onLaunch();
    // The player state pauses, the animation stops, the music pauses.
    void onEnterBackground();
    // The player state resumes, then the foreground rule: a short absence
    // re-creates the troop-housing soldiers, a long one reloads everything.
    void onEnterForeground();

    // The window changed size: the design size follows the rule again.
    void onResize(int widthPixels, int heightPixels);
};
