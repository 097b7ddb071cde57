// The shell as a level object sees it. A level reaches the live shell as the owner of its root's
// grandparent (level root -> level holder -> main timeline) and uses the flags and operations here.
#pragma once

#include <string>

namespace latchkey::engine {

// The shell's flags that the levels, the ad code and the focus handling share; all false at start.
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

class ShellLink : public ShellFlags {
public:
    virtual ~ShellLink() = default;

    virtual void playSound(const std::string& name) = 0;
    virtual void Main_DisabledFunc() = 0;
    virtual void Main_EnabledFunc() = 0;
    virtual void rateBtnFun() = 0;

    virtual void preloadInterstitialAd() = 0;
    virtual void disposeInterstitial() = 0;
    virtual void destroyAd() = 0;
    virtual void banner_new() = 0;
    virtual void HINT_CHECK_FUN() = 0;
    // Starts the level-end ad clip, which leads from the level's exit to its result page. Levels 1
    // and 2 mark the level complete as they start it.
    virtual void startLevelEndAd(bool levelComplete) = 0;

    // Drops the live level object of that level (Obj1, Obj2 or Obj3). The object stays valid until the
    // handler that asked for it returns.
    virtual void dropLevel(int levelNumber) = 0;
    virtual void Level_next() = 0;
};

}  // namespace latchkey::engine
