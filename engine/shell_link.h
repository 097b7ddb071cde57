// The shell as a level object sees it. The factory that makes a level hands it its link. The level
// says what happened in play; the shell decides what that means for its screens, its ads and its own
// state. The level reads the shell's state only through the const queries.
#pragma once

namespace latchkey::engine {

class ShellLink {
public:
    virtual ~ShellLink() = default;

    // --- what the level reads
    virtual bool inPlay() const = 0;               // a level is in play
    virtual bool homeDialogOpen() const = 0;       // the level's home dialog is open
    virtual bool hintAsked() const = 0;            // a hint was asked for and not answered yet
    virtual bool appDeactivated() const = 0;       // the app has lost focus
    virtual bool pausedForConnection() const = 0;  // play stands still for want of a network

    // --- what the level tells: the start page and play
    // The level went back to start values (a fresh start page, Again, Next level).
    virtual void levelReset() = 0;
    // Play was chosen on the start page (not Load): the level begins anew.
    virtual void freshPlayChosen() = 0;
    virtual void playStarted() = 0;
    virtual void playStopped() = 0;
    // The whole-screen input lock, on while an animation must not be interrupted.
    virtual void inputLock(bool on) = 0;
    virtual void rateRequested() = 0;

    // --- the HUD's dialogs and the network
    virtual void homeOpened() = 0;
    virtual void homeClosed() = 0;
    // Yes in the home dialog, after the level has saved: the shell drops the level object (which
    // stays valid until the handler that asked returns) and goes to the level select.
    virtual void homeConfirmed(int levelNumber) = 0;
    virtual void hintOpened() = 0;
    virtual void hintDeclined() = 0;
    virtual void hintRequested() = 0;
    // Told on every check of the network that finds one, and on every check that finds none while
    // play is shown (the start page never pauses).
    virtual void connectionChanged(bool connected) = 0;

    // --- the end of the level
    // The level's last animation has begun: the level counts as complete from now on.
    virtual void levelCompleted() = 0;
    // The level's exit has been reached: the shell plays its level-end clip, which leads to the
    // result page. Some levels mark the level complete as they start it.
    virtual void levelEndStarted(bool markComplete) = 0;
    virtual void resultShown() = 0;
    // Next level on the result page: as for homeConfirmed, the shell drops the level object.
    virtual void nextLevelChosen(int levelNumber) = 0;
};

// The link of a level made with no shell around it (the tools, tests of the level alone): it keeps
// the state the level tells it, so that play counts and pauses as under the shell, and does nothing
// else.
class StandaloneShellLink : public ShellLink {
public:
    bool inPlay() const override { return playing_; }
    bool homeDialogOpen() const override { return homeOpen_; }
    bool hintAsked() const override { return hintAsked_; }
    bool appDeactivated() const override { return false; }
    bool pausedForConnection() const override { return paused_; }
    void levelReset() override {}
    void freshPlayChosen() override {}
    void playStarted() override { playing_ = true; }
    void playStopped() override { playing_ = false; }
    void inputLock(bool) override {}
    void rateRequested() override {}
    void homeOpened() override { homeOpen_ = true; }
    void homeClosed() override { homeOpen_ = false; }
    void homeConfirmed(int) override { homeOpen_ = playing_ = false; }
    void hintOpened() override { hintAsked_ = true; }
    void hintDeclined() override { hintAsked_ = false; }
    void hintRequested() override {}
    void connectionChanged(bool connected) override { paused_ = !connected; }
    void levelCompleted() override {}
    void levelEndStarted(bool) override {}
    void resultShown() override {}
    void nextLevelChosen(int) override { homeOpen_ = playing_ = false; }

private:
    bool playing_ = false;
    bool homeOpen_ = false;
    bool hintAsked_ = false;
    bool paused_ = false;
};

}  // namespace latchkey::engine
