// What every check of the art lint works with: places in the art (a symbol reached by a path of
// instance names from a root), the findings, and the expectations a check states about a place (a
// child on a frame, a label, a frame count), each reporting one line when it does not hold.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art_check/art_resolver.h"

namespace latchkey::artlint {

// A clip as the code reaches it: the symbol it is made from and the path of instance names from the
// root, with its parent (for ".." in script paths) and the parent's frame it was found on.
struct Place {
    const platform::Symbol* symbol = nullptr;  // null for a shape or a text field
    std::string path;
    std::shared_ptr<const Place> parent;
    int parentFrame = 1;
};
using PlacePtr = std::shared_ptr<const Place>;

// The findings, one line each, in the order found. A second report of the same fault at the same
// place (named by another table or script) is dropped: the first reporter is enough to find it.
class Findings {
public:
    void add(const std::string& fault, const std::string& namedBy);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> faults_;
};

// What a check needs of a child: any element, a clip (it is gone into, or given frames and labels),
// or a text field (its text is set).
enum class Need { Any, Clip, Text };

class Lint {
public:
    Lint(const ArtResolver& resolver, Findings& findings) : resolver_(resolver), findings_(findings) {}

    const ArtResolver& resolver() const { return resolver_; }

    static PlacePtr root(const platform::Symbol& symbol, std::string path = {});
    // The child without reporting anything: null when it is absent or not what `need` asks.
    PlacePtr find(const PlacePtr& parent, std::string_view name, int frame, Need need = Need::Clip) const;
    // The child, reporting when it is absent or of the wrong kind.
    PlacePtr child(const PlacePtr& parent, std::string_view name, int frame, const std::string& namedBy,
                   Need need = Need::Clip);
    // The element of that name on a frame, or null (for checks of identity across frames).
    const platform::ElementDef* element(const PlacePtr& parent, std::string_view name, int frame) const;

    // The label's frame, reporting when the label is absent.
    std::optional<int> label(const PlacePtr& at, std::string_view label, const std::string& namedBy);
    // The label stands on exactly that frame (the code goes to the frame by number).
    void labelOn(const PlacePtr& at, std::string_view label, int frame, const std::string& namedBy);
    void framesAtLeast(const PlacePtr& at, int frames, const std::string& namedBy);
    // A frame follows `frame`, for code that plays on from it.
    void frameAfter(const PlacePtr& at, int frame, const std::string& namedBy);

    // One finding about a place: "SYMBOL: what (at PATH); named by WHO".
    void report(const PlacePtr& at, const std::string& what, const std::string& namedBy);

private:
    const ArtResolver& resolver_;
    Findings& findings_;
};

}  // namespace latchkey::artlint
