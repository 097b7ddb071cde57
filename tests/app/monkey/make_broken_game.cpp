// The engine's test level with a fault planted for the monkey to find, chosen by LATCHKEY_PLANTED_FAULT.
// Each comes after a few taps, once play has got somewhere, so that a shrunk scenario must keep the
// way there while it drops the rest:
//   panel  the third tap with an item in the panel puts the panel's first item in again;
//   flag   the third tap with a flag set clears the first flag set;
//   popUp  the fifth tap in a room shows the no-connection dialog, whatever the network;
//   exit   the fifth tap in a room moves the exit dialog to (0, -400);
//   lock   the fifth tap in a room turns the input lock on for good;
//   slot   the fifth tap in a room sets a hotspot's recorded completion condition to 2, which a save
//          writes and Load refuses.
#include <cstdlib>
#include <string>

#include "tests/engine/test_level/test_game.h"
#include "tests/engine/test_level/test_level.h"

namespace latchkey {
namespace {

class PlantedFaultTestLevel : public testlevel::TestLevel {
public:
    PlantedFaultTestLevel(platform::ClipRef root, const platform::Services& services)
        : testlevel::TestLevel(std::move(root), services) {
        const char* fault = std::getenv("LATCHKEY_PLANTED_FAULT");
        fault_ = fault ? fault : "panel";
        this->root()->addListener(platform::ClipEvent::Click, key(), [this](const platform::ClipEventInfo&) { onTap(); });
    }
    ~PlantedFaultTestLevel() override { root()->removeListener(platform::ClipEvent::Click, key()); }

private:
    platform::HandlerKey key() const { return {this, "plantedFault"}; }

    bool inRoom() const {
        const std::string label = root()->currentLabel();
        return label.size() == 2 && label[0] == 'a';
    }

    int firstFlagSet() const {
        for (int f = 1; f <= flags.count(); ++f)
            if (flags.isSet(f)) return f;
        return 0;
    }

    void plantBadCondition() {
        for (std::vector<int>& conditions : conditionsAtReset)
            if (!conditions.empty()) {
                conditions.front() = 2;
                return;
            }
    }

    void onTap() {
        if (fault_ == "panel") {
            if (!panelOrder.empty() && ++taps_ == 3) panelOrder.push_back(panelOrder.front());
        } else if (fault_ == "flag") {
            if (const int f = firstFlagSet(); f > 0 && ++taps_ == 3) flags.lower(f);
        } else if (inRoom() && ++taps_ == 5) {
            if (fault_ == "popUp") root()->child("popUp")->setVisible(true);
            if (fault_ == "lock") shell().inputLock(true);
            if (fault_ == "slot") plantBadCondition();
            if (fault_ == "exit") {
                platform::ClipRef top = root();
                while (top && !top->child("ext_level")) top = top->parent();
                if (top) top->child("ext_level")->setPosition(0, -400);
            }
        }
    }

    std::string fault_;
    int taps_ = 0;
};

}  // namespace

GameData openGameData(const std::optional<std::filesystem::path>&, std::string&) {
    return testlevel::dataWithLevelOne<PlantedFaultTestLevel>();
}

}  // namespace latchkey
