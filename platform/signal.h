// A list of subscribers to a notice, called in the order they subscribed. Used for the app's
// activation, deactivation and key notices, network changes and the ad SDKs' events.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace latchkey::platform {

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id connect(Slot slot) {
        const Id id = ++lastId_;
        slots_.emplace_back(id, std::move(slot));
        return id;
    }

    void disconnect(Id id) {
        std::erase_if(slots_, [id](const auto& entry) { return entry.first == id; });
    }

    void disconnectAll() { slots_.clear(); }
    bool empty() const { return slots_.empty(); }

    // Subscribers may connect or disconnect while the notice is being sent: the notice goes to those
    // subscribed when it started and still subscribed when their turn comes.
    void emit(Args... args) {
        const auto snapshot = slots_;
        for (const auto& [id, slot] : snapshot) {
            if (connected(id)) slot(args...);
        }
    }

private:
    bool connected(Id id) const {
        for (const auto& entry : slots_)
            if (entry.first == id) return true;
        return false;
    }

    std::vector<std::pair<Id, Slot>> slots_;
    Id lastId_ = 0;
};

}  // namespace latchkey::platform
