// The platform's file calls on a POSIX system.
#pragma once

#include "platform/files.h"

namespace latchkey::platform {

// Reads, replaces, removes and renames files behind the Files interface. It keeps no state between
// calls, and failures come back in the return value: a status, false or a message.
class PosixFiles final : public Files {
public:
    FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) const override;
    std::optional<std::string> replaceAtomically(const std::filesystem::path& file,
                                                 std::string_view bytes) const override;
    bool removeFile(const std::filesystem::path& file) const override;
    std::optional<std::string> rename(const std::filesystem::path& from, const std::filesystem::path& to) const override;
};

}  // namespace latchkey::platform
