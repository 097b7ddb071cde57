// MainClass: the main timeline and everything the whole app shares. It sets up the stage, leads the
// player from the loader through the play page, the instructions and the level select to the game
// screen, hosts the level object there, handles focus changes, the back key and the exit dialog, and
// owns the button sound, the input lock and the ad operations.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/level.h"
#include "engine/shell_link.h"
#include "platform/clip.h"
#include "platform/device.h"
#include "platform/services.h"
#include "shell/game.h"
#include "shell/shell_flags.h"

namespace latchkey {

class MainClass : public engine::ShellLink, public ShellFlags, public Game {
public:
    // Makes level `number`'s object on its root, linked to this shell; null for a number with no level.
    using LevelFactory = std::function<std::shared_ptr<engine::Level>(int number, platform::ClipRef root,
                                                                      const platform::Services&, engine::ShellLink&)>;

    // The game has `levelCount` levels, numbered from 1, made by `makeLevel`.
    MainClass(const platform::Services& services, int levelCount, LevelFactory makeLevel);
    ~MainClass() override;

    // --- Game
    void launch() override;
    platform::ClipRef mainTimeline() const override { return GAME_MC; }
    bool inputLocked() const override;
    const platform::FieldTable& shellFields() const override { return fields_; }
    const platform::FieldTable* levelFields() const override;
    std::string levelObjectName() const override;

    // --- start-up and screens
    void StageInit();
    void GAME_START_FUN();
    void MAIN_LOADER_FUN();
    void loader_FUN1();
    void loader_FUN2();
    void loader_FUN3();
    void loader_FUN4();
    void loader_FUN5();
    void PLAY_PAGE_FUN();
    void PLAY_FUN();
    void INSTRUCTION_PAGE_FUN();
    void PrivacyBtnFun();
    void nextBtnFun();
    void LEVEL_SELECT_PAGE_FUN();
    void SELECT_LEVEL_FUN(const platform::ClipRef& button);
    void GAME_PROCESS_FUN();
    void LOADPANCLIP_1();
    void LOADPANCLIP_2();
    void LOADPANCLIP_3();
    void LOADPANCLIP_4();
    void GAMELEVEL_START_FUN();
    void LEVEL_FUN(int level);  // LEVEL_<k>_FUN
    void LEVEL_END_PAGE_FUN();  // the level holder's page after the last level

    // --- focus, keys and the exit dialog
    void handleActivate();
    void onResume();
    void handleDeactivate();
    void handleKeys(platform::KeyPress& key);
    void ExitAdFun();
    void ETween1();
    void ETween2();
    void ETween3();

    // --- banner and interstitial ads
    void AdNetworkSetup();
    void LOAD_BANNER();
    void showSmartBanner();
    void showPendingInterstitial();
    void PlayGoFun();
    void FinalPlayGoFun();
    void InterstitialAdFun();
    void onAdEvent(const platform::AdEvent& event);  // onAdClosed, onAdFailed, onAdLoaded, ...
    void onBannerAdSizeReceived(double height);

    // --- the level-end ad clip
    void GAME_AD_FUN();
    void ADSCLIP_1();
    void ADSCLIP_2();
    void ADS_SUBCLIP_1();
    void ADS_SUBCLIP_2();
    void ADS_SUBCLIP_3();
    void ADS_SUBCLIP_4();

    // --- hint video and walkthrough
    void VideoSdkSetup();
    void VideoRequestFun();
    void VideoShowFun();
    void handleInterstitialEvent(const platform::VideoEvent& event);
    void openWalkthrough();

    // --- operations shared by the screens, the ads and the level host
    void playSound(const std::string& name);
    void Main_DisabledFunc();
    void Main_EnabledFunc();
    void rateBtnFun();
    void preloadInterstitialAd();
    void disposeInterstitial();
    void destroyAd();
    void banner_new();
    void HINT_CHECK_FUN();
    // Starts the level-end ad clip, which leads from the level's exit to its result page.
    void startLevelEndAd(bool levelComplete);
    // Drops the live level object of that level. The object stays valid until the handler that
    // asked for it returns.
    void dropLevel(int levelNumber);
    void Level_next();

    // --- what a level tells its shell (level_link.cpp)
    bool inPlay() const override { return GAME_STARTED; }
    bool homeDialogOpen() const override { return HOME_PRESSED; }
    bool hintAsked() const override { return HINT_PRESSED; }
    bool appDeactivated() const override { return GAME_DEACTIVE; }
    bool pausedForConnection() const override { return gameInterPause; }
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

    // --- fields of the screen flow
    platform::ClipRef GAME_MC;
    int LEVEL_NUM = 0;
    platform::ClipRef SELECT_CLIP;
    platform::ClipRef LOADPANCLIP;
    platform::ClipRef GAME_MC_SUB;
    // By level number from 1 (slot 0 stays empty): GAME_MC_SUB_LEVEL<k>, the root of level k, and
    // Obj<k>, its live level object.
    std::vector<platform::ClipRef> GAME_MC_SUB_LEVEL;
    std::vector<std::shared_ptr<engine::Level>> Obj;
    bool GAME_ONCE = false;
    bool onLoaderStart = false;
    platform::ClipRef ADS_SUBCLIP;  // `ins` of the level-end ad clip
    std::optional<platform::VideoInterstitial> interstitialVideoAd;
    std::string cur_app_id;
    std::string cur_video_zone;
    std::string zoneStr;

private:
    platform::HandlerKey key(const char* name) const { return {this, name}; }
    void attachClick(const platform::ClipRef& clip, const char* name, void (MainClass::*operation)());
    void detachClick(const platform::ClipRef& clip, const char* name);
    std::function<void()> action(void (MainClass::*operation)());

    bool onScreen(const char* label) const { return GAME_MC->currentLabel() == label; }
    bool isLevel(int number) const { return number >= 1 && number <= levelCount_; }
    // The level select's button of level k, and the level holder's frame label of level k; the
    // label after the last level's is the end page.
    static std::string levelButton(int number) { return "L" + std::to_string(number); }
    static std::string holderLabel(int number) { return "a" + std::to_string(number); }
    std::shared_ptr<engine::Level> liveLevel() const;
    // Saves the live level, only while the game screen shows.
    void saveLiveLevel();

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

    void buildFields();
    // End play and show the result page of the live level of LEVEL_NUM, if any.
    void endLevelPlay();
    bool adsAct() const { return services_.app.runningOnAndroid(); }

    platform::Services services_;
    int levelCount_;
    LevelFactory makeLevel_;
    int selectedNum_ = 0;  // the `num` of SELECT_CLIP, which outlives the button
    platform::ClipPtr mainTimeline_;
    platform::FieldTable fields_;
};

}  // namespace latchkey
