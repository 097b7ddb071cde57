// The level host on the game screen: the level holder (`StartGameMc`) with one frame per level and
// the end page after the last; it makes each level's object on its root, linked to the shell, and
// drops it when the level is left.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/level.h"
#include "engine/shell_link.h"
#include "platform/clip.h"
#include "shell/shell_context.h"

namespace latchkey {

class LevelHost {
public:
    // Makes level `number`'s object on its root, linked to the shell; null for a number with no level.
    using Factory = std::function<std::shared_ptr<engine::Level>(int number, platform::ClipRef root,
                                                                 const platform::Services&, engine::ShellLink&)>;

    LevelHost(ShellContext& shell, engine::ShellLink& link, int levelCount, Factory makeLevel);
    ~LevelHost();
    LevelHost(const LevelHost&) = delete;
    LevelHost& operator=(const LevelHost&) = delete;

    int levelCount() const { return levelCount_; }
    bool isLevel(int number) const { return number >= 1 && number <= levelCount_; }

    // Takes the holder of the game screen and shows the frame of the chosen level, which hosts its
    // level object.
    void showChosenLevel();
    // Drops the live level object of that level. The object stays valid until the handler that asked
    // for it returns.
    void drop(int number);
    void dropAll();
    std::shared_ptr<engine::Level> live() const;
    // Saves the live level, only while the game screen shows.
    void saveLive();
    // What saveLive() would write now; none when it would write nothing.
    std::optional<platform::StoreValue> liveSaveContents() const;
    // Ends play and shows the result page of the chosen level's live object, if any.
    void endPlay();

    // The level holder, once the game screen has shown; the root of level k and its live object,
    // once it has been hosted (absent and null before, and for a number with no level).
    platform::ClipRef holder() const { return holder_; }
    platform::ClipRef levelRoot(int number) const;
    std::shared_ptr<engine::Level> levelObject(int number) const;

private:
    // The holder's frame label of level k; the label after the last level's is the end page.
    static std::string holderLabel(int number) { return "a" + std::to_string(number); }
    void host(int number);
    void showEndPage();

    ShellContext& shell_;
    engine::ShellLink& link_;
    int levelCount_;
    Factory makeLevel_;
    platform::ClipRef holder_;
    // By level number from 1 (slot 0 stays empty).
    std::vector<platform::ClipRef> roots_;
    std::vector<std::shared_ptr<engine::Level>> objects_;
};

}  // namespace latchkey
