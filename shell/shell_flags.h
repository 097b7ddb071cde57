// The shell's own flags: the screens, the ad code and the focus handling share them, the levels
// change them only through the intents of their link, and the scenario runner reads them by the
// names its files use (the table in shell_fields.cpp).
#pragma once

namespace latchkey {

// All false at start.
struct ShellFlags {
    bool levelInPlay = false;               // a level is in play
    bool appInBackground = false;           // the app has lost focus
    bool exitDialogUp = false;              // the exit dialog is up (or being brought up)
    bool backKeyPending = false;            // the back key started the exit path, not yet answered
    bool loaderFrozenByFocus = false;       // the loader was frozen at "a4" by a loss of focus
    bool loaderFrozenByExitDialog = false;  // the loader was frozen at "a4" by the exit dialog
    bool homeDialogUp = false;              // the level's home dialog is open
    bool hintPending = false;               // a hint was asked for and the walkthrough not opened yet
    bool pausedOffline = false;             // no network connection: the level is paused
    bool hintVideoClosed = false;           // a hint video was closed since the level select was last shown
    bool hintVideoReady = false;            // a hint video is loaded and ready
    // The interstitial's bookkeeping: one was shown or disposed of and the next is not asked for yet;
    // it was disposed of; the one before the exit dialog is showing; the one at a level's end is due.
    bool interstitialSpent = false;
    bool interstitialDisposed = false;
    bool interstitialBeforeExit = false;
    bool levelEndInterstitial = false;
    bool levelEndAdShown = false;  // the level-end interstitial (or the result page) has shown
    bool levelEnded = false;       // a level has ended; cleared only by Play on a start page
};

}  // namespace latchkey
