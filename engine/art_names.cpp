// Splitting a scene script's path into its parts, as the engine follows it and the lint checks it.
#include "engine/art_names.h"

namespace latchkey::engine::artnames {

std::vector<PathPart> pathParts(std::string_view path) {
    std::vector<PathPart> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        PathPart p;
        if (part == "@room") {
            p.kind = PathPart::Kind::Room;
        } else if (part == "@level") {
            p.kind = PathPart::Kind::Level;
        } else if (part == "..") {
            p.kind = PathPart::Kind::Parent;
        } else {
            p.name = std::string(part);
        }
        p.last = end == path.size();
        parts.push_back(std::move(p));
    }
    return parts;
}

}  // namespace latchkey::engine::artnames
