// MainClass: the main timeline and everything the whole app shares. It sets up the stage, leads the
// player from the loader through the play page, the instructions and the level select to the game
// screen, handles focus changes, the back key and the exit dialog, plays the level-end ad clip, and
// answers what the live level tells it. Its parts: the ads, the hint video and the level host.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/shell_link.h"
#include "platform/clip.h"
#include "platform/device.h"
#include "platform/services.h"
#include "shell/ads.h"
#include "shell/game.h"
#include "shell/hint_video.h"
#include "shell/level_host.h"
#include "shell/link_dialog.h"
#include "shell/shell_context.h"

namespace latchkey {

class MainClass : public engine::ShellLink, public ShellContext, public Game {
public:
    using LevelFactory = LevelHost::Factory;

    // The game has `levelCount` levels, numbered from 1, made by `makeLevel`; a hint opens the link
    // `walkthroughOf` gives for the level (none without it).
    MainClass(const platform::Services& services, int levelCount, LevelFactory makeLevel,
              HintVideo::Walkthroughs walkthroughOf = {});
    ~MainClass() override;

    // --- Game
    void launch() override;
    platform::ClipRef mainTimeline() const override { return mainClip; }
    bool inputLocked() const override;
    const platform::FieldTable& shellFields() const override { return fields_; }
    const platform::FieldTable* levelFields() const override;
    const engine::LevelTables* levelTables() const override;
    std::string levelObjectName() const override;
    std::string levelSlotRefusal(const platform::StoreValue& slot) const override;
    std::optional<platform::StoreValue> levelSaveContents() const override { return host_.liveSaveContents(); }

    // --- what a level tells its shell (level_link.cpp)
    bool inPlay() const override { return levelInPlay; }
    bool homeDialogOpen() const override { return homeDialogUp; }
    bool hintAsked() const override { return hintPending; }
    bool appDeactivated() const override { return appInBackground; }
    bool pausedForConnection() const override { return pausedOffline; }
    void levelReset() override;
    void freshPlayChosen() override;
    void playStarted() override;
    void playStopped() override;
    void inputLock(bool on) override;
    void rateRequested() override;
    void homeOpened() override;
    void homeClosed() override;
    void homeConfirmed(int levelNumber) override;
    void hintOpened() override;
    void hintDeclined() override;
    void hintRequested() override;
    void connectionChanged(bool connected) override;
    void levelCompleted() override;
    void levelEndStarted(bool markComplete) override;
    void resultShown() override;
    void nextLevelChosen(int levelNumber) override;

    // --- what the screen flow keeps
    platform::ClipRef chosenButton;    // the level select's button last chosen
    platform::ClipRef transitionClip;  // the game screen's transition
    bool bannerStarted = false;        // the first level select has asked for the banner
    platform::ClipRef levelEndInner;   // `ins` of the level-end ad clip

private:
    // --- start-up and screens (main_class.cpp, screen_flow.cpp)
    void startUp();
    // Runs each screen's code when the main timeline reaches its label.
    void armScreens();
    void showLoader();  // and the loader's five steps:
    void loaderStarts();
    void loaderLocksInput();
    void loaderTakesBackKey();
    void loaderShowsAd();
    void loaderEnds();
    void showPlayPage();
    void leavePlayPage();
    void showInstructions();
    void openPrivacyPolicy();
    void leaveInstructions();
    void showLevelSelect();
    void chooseLevel(const platform::ClipRef& button);
    void showGameScreen();  // and the transition's four steps:
    void transitionStarts();
    void transitionLocksInput();
    void transitionUnlocksInput();
    void transitionEnds();
    void goToNextLevel();
    void rateButtonPressed();

    // --- focus, keys and the exit dialog (focus_and_exit.cpp)
    void onActivated();       // the app is in front again: keep the screen awake
    void onStageActivated();  // the stage has focus again: resume what focus loss froze
    void onDeactivated();     // focus lost: freeze the running animations, save the live level
    void onKey(platform::KeyPress& key);
    // The back key: an interstitial first on the game screen (where ads run), then the exit dialog.
    void askToExit();
    void openExitDialog();
    void confirmExit();
    void cancelExit();

    // --- the level-end ad clip and what follows an interstitial (level_end_clip.cpp)
    // A little after an interstitial: on to the play page from the loader, or the exit dialog.
    void afterInterstitial();
    // After the level-end interstitial: the result page.
    void afterLevelEndInterstitial();
    void armLevelEndClip();
    // Starts the level-end ad clip, which leads from the level's exit to its result page.
    void startLevelEndClip(bool levelComplete);
    void levelEndClipRests();  // its label "a1"
    void levelEndClipShows();  // its label "a2", and the inner clip's four steps:
    void levelEndStarts();
    void levelEndLocksInput();
    void levelEndShowsAd();
    void levelEndEnds();

    platform::HandlerKey key(const char* name) const { return {this, name}; }
    void attachClick(const platform::ClipRef& clip, const char* name, void (MainClass::*operation)());
    void detachClick(const platform::ClipRef& clip, const char* name);
    std::function<void()> action(void (MainClass::*operation)());
    // Runs each operation when the clip's playhead reaches its label; labels the clip lacks are skipped.
    using LabelStep = std::pair<const char*, void (MainClass::*)()>;
    void armLabels(const platform::ClipRef& clip, std::initializer_list<LabelStep> steps);
    // The level select's button of level k.
    static std::string levelButton(int number) { return "L" + std::to_string(number); }

    // Frozen and resumed animations: go to the current frame and stop or play, running nothing.
    platform::ClipRef loaderClip() const;
    platform::ClipRef insClip() const;
    bool loaderRunning() const;
    bool transitionRunning() const;
    bool insRunning() const;
    static void freeze(const platform::ClipRef& clip);
    static void resume(const platform::ClipRef& clip);
    void showExitDialog(bool shown);
    void preloadIfDisposedOnGameScreen();

    // The fields the scenario runner reads, under their outside names (shell_fields.cpp).
    void buildFields();

    Ads ads_;
    HintVideo hints_;
    LinkDialog links_;
    int selectedNum_ = 0;  // the number kept on chosenButton, which outlives the button
    platform::ClipPtr mainTimeline_;
    platform::FieldTable fields_;
    // Last, so that it goes first: the levels' handlers and timers point into the shell.
    LevelHost host_;
};

}  // namespace latchkey
