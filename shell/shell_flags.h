// The shell's own flags: the screens, the ad code and the focus handling share them, the levels
// change them only through the intents of their link, and the scenario runner reads them by name.
#pragma once

namespace latchkey {

// All false at start.
struct ShellFlags {
    bool GAME_STARTED = false;      // a level is in play
    bool GAME_DEACTIVE = false;     // the app has lost focus
    bool isBackground = false;      // the exit dialog is up (or being brought up)
    bool BackPressed = false;       // the back key started the exit path, not yet answered
    bool OnLoaderComplete = false;  // the loader was frozen at "a4" by a loss of focus
    bool LoadOnce = false;          // the loader was frozen at "a4" by the exit dialog
    bool HOME_PRESSED = false;      // the level's home dialog is open
    bool HINT_PRESSED = false;      // a hint was asked for and the walkthrough not opened yet
    bool gameInterPause = false;    // no network connection: the level is paused
    bool SCREEN_DISMISS = false;    // a hint video was closed since the level select was last shown
    bool RequestFilled = false;     // a hint video is loaded and ready
    bool OnAdComplete = false;      // interstitial bookkeeping
    bool addisposed = false;
    bool ExitAdShow = false;
    bool FinalAdShow = false;
    bool adIsshowed = false;
    bool LevelCompletbg = false;    // a level has ended; cleared only by Play on a start page
};

}  // namespace latchkey
