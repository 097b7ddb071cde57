// The machine's network interfaces through getifaddrs, merged to one entry per interface (the system
// lists an interface once per address family).
#include "platform/host/system_network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <string>

namespace latchkey::platform {

namespace {
bool sameList(const std::vector<NetworkInterfaceInfo>& a, const std::vector<NetworkInterfaceInfo>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.name == y.name && x.active == y.active;
    });
}
}  // namespace

std::vector<NetworkInterfaceInfo> readSystemInterfaces(bool& ok) {
    std::vector<NetworkInterfaceInfo> list;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) {
        ok = false;
        return list;
    }
    ok = true;
    for (const ifaddrs* entry = all; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr) continue;
        const unsigned flags = entry->ifa_flags;
        const bool active = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
        const std::string name = entry->ifa_name;
        auto known = std::find_if(list.begin(), list.end(), [&](const auto& info) { return info.name == name; });
        if (known == list.end()) {
            list.push_back({name, active});
        } else {
            // The flags belong to the interface, not the address; any entry saying active is enough.
            known->active = known->active || active;
        }
    }
    freeifaddrs(all);
    return list;
}

SystemNetwork::SystemNetwork() { interfaces_ = readSystemInterfaces(listed_); }

void SystemNetwork::pollNow() {
    bool ok = false;
    auto now = readSystemInterfaces(ok);
    const bool differs = ok != listed_ || !sameList(now, interfaces_);
    listed_ = ok;
    interfaces_ = std::move(now);
    if (differs) changed.emit();
}

}  // namespace latchkey::platform
