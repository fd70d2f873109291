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
    // The foreground rule (a short absence re-creates the troop-housing
    // soldiers, a long one reloads everything), then the player state
    // resumes, sending the head request again unless the reload emptied the
    // queue: the reload's journal sends those requests, so none goes twice.
    void onEnterForeground();
    // The program ends: a battle left on screen is reported into the journal
    // for the next start, as the move to the background reports it.
    void onQuit();

    // The window changed size: the design size follows the rule again.
    void onResize(int widthPixels, int heightPixels);
};
