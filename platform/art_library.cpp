// The library builder. Symbols are built on demand, the first time something names them, so a
// symbol is complete before any clip of it is placed; the stack of symbols under construction is
// what finds a symbol that contains itself. Identical template instantiations share one symbol.
#include "platform/art_library.h"

#include <memory>
#include <set>

#include "platform/art_fault.h"
#include "platform/art_fields.h"
#include "platform/art_symbol_body.h"
#include "platform/art_values.h"

namespace latchkey::platform::art {
namespace {

const char* kindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "null";
    }
}

// How an argument reads inside a generated symbol name.
std::string argText(const Json& value) {
    if (value.is_number()) return formatNumber(value.get<double>());
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        if (!text.empty() && text.find_first_of(",=()\"") == std::string::npos) return text;
    }
    return value.dump();
}

// Symbols are built depth first, one stack frame per level: a deeper chain is refused before it can
// run the stack out. Hand-made art nests a few levels.
constexpr std::size_t kMaxSymbolNesting = 100;
// The clips one instance of a symbol makes, counting those inside its clips, at most. The largest
// shipped symbol makes a few hundred; a few bytes of art nesting repeats could otherwise ask for billions.
constexpr std::size_t kMaxClipInstances = 100000;

std::string chain(const std::vector<std::string>& stack, std::size_t from, const std::string& last) {
    std::string out;
    for (std::size_t i = from; i < stack.size(); ++i) out += stack[i] + " > ";
    return out + last;
}

class LibraryBuilder : public SymbolLinks {
public:
    LibraryBuilder(ArtCatalogue& catalogue, const std::map<std::string, double, std::less<>>& given,
                   ArtLibrary& library)
        : catalogue_(catalogue), library_(library) {
        for (const auto& [name, value] : given) given_.define(name, numberValue(value));
    }

    void buildNamed(const std::string& name) {
        if (library_.symbols.contains(name)) return;
        SymbolEntry& entry = catalogue_.symbols.find(name)->second;
        if (!entry.body.is_object() || !entry.body.contains("template")) {
            build(name, entry.file, entry.file, entry.body, Scope(&given_));
            // A symbol is built once: its body is let go at once, so that what follows reuses its memory.
            entry.body = Json();
            return;
        }
        // A named instantiation: its arguments are its own, its body is the template's.
        const TemplateEntry* tmpl = nullptr;
        Json params;
        try {
            checkKeys(entry.body, {"template", "args"}, "for a symbol made from a template");
            tmpl = &findTemplate(readString(entry.body.at("template"), "template"));
            const Json* args = field(entry.body, "args");
            if (args && !args->is_object()) throw Fault{"\"args\" must be an object {parameter: value}"};
            params = fillParams(*tmpl, args ? resolve(*args, Scope(&given_)) : Json::object());
            enterTemplate(tmpl->name);
        } catch (const Fault& fault) {
            throw Refusal{entry.file + ": symbol " + name + ": " + fault.message};
        }
        build(name, entry.file, tmpl->file, tmpl->body, scopeOf(params));
        templateStack_.pop_back();
    }

    void checkTemplate(const std::string& name) {
        const TemplateEntry& entry = catalogue_.templates.find(name)->second;
        try {
            useTemplate(name, Json::object());
        } catch (const Fault& fault) {
            throw Refusal{entry.file + ": template " + name + ": " + fault.message};
        }
    }

    std::string clipSymbol(const std::string& name) override {
        if (symbolStack_.size() >= kMaxSymbolNesting) {
            throw Fault{"clip " + inQuotes(name) + " nests symbols more than " + std::to_string(kMaxSymbolNesting) +
                        " deep (" + symbolStack_.front() + " > ... > " + symbolStack_.back() + " > " + name + ")"};
        }
        for (std::size_t i = 0; i < symbolStack_.size(); ++i) {
            if (symbolStack_[i] == name) {
                throw Fault{"symbol " + name + " contains itself (" + chain(symbolStack_, i, name) + ")"};
            }
        }
        if (!catalogue_.symbols.contains(name)) {
            if (catalogue_.templates.contains(name)) {
                throw Fault{"unknown symbol " + inQuotes(name) + " (" + name +
                            " is a template: place it with \"use\")"};
            }
            throw Fault{"unknown symbol " + inQuotes(name)};
        }
        buildNamed(name);
        return name;
    }

    std::string useTemplate(const std::string& name, const Json& args) override {
        const TemplateEntry& tmpl = findTemplate(name);
        const Json params = fillParams(tmpl, args);
        const std::string key = name + '\n' + params.dump();
        if (auto it = instances_.find(key); it != instances_.end()) return it->second;

        std::string symbolName = name + "(";
        bool first = true;
        for (const auto& [param, value] : params.items()) {
            if (value == tmpl.params.at(param)) continue;
            symbolName += (first ? "" : ",") + param + "=" + argText(value);
            first = false;
        }
        symbolName += ")";
        // Arguments that print alike (3 and "3" for a parameter without a default) keep apart.
        if (generatedNames_.contains(symbolName)) {
            int n = 2;
            while (generatedNames_.contains(symbolName + "#" + std::to_string(n))) ++n;
            symbolName += "#" + std::to_string(n);
        }
        generatedNames_.insert(symbolName);
        enterTemplate(name);
        build(symbolName, tmpl.file, tmpl.file, tmpl.body, scopeOf(params));
        templateStack_.pop_back();
        instances_.emplace(key, symbolName);
        return symbolName;
    }

private:
    ArtCatalogue& catalogue_;  // a named symbol's body is let go once it is built
    ArtLibrary& library_;
    Scope given_;  // the program's values, around every symbol's and template's own names
    std::vector<std::string> symbolStack_;          // symbols being built, outermost first
    std::vector<std::string> templateStack_;        // templates being instantiated, outermost first
    std::map<std::string, std::string> instances_;  // template and full arguments -> generated symbol
    std::set<std::string> generatedNames_;
    std::map<std::string, std::size_t, std::less<>> clipInstances_;  // symbol -> clips one instance makes

    // The clips an instance of the symbol makes: one per clip element, with what each of those makes.
    // Its clips' symbols are built before it, so their counts are known.
    std::size_t countClipInstances(const Symbol& symbol) const {
        std::size_t total = 0;
        for (const auto& element : symbol.elements) {
            if (element.kind != ElementKind::Clip) continue;
            const auto inner = clipInstances_.find(element.symbol);
            total += 1 + (inner == clipInstances_.end() ? 0 : inner->second);
            if (total > kMaxClipInstances) {
                throw Fault{"one instance would make more than " + std::to_string(kMaxClipInstances) +
                            " clips (counting the clips inside its clips)"};
            }
        }
        return total;
    }

    const TemplateEntry& findTemplate(const std::string& name) const {
        auto it = catalogue_.templates.find(name);
        if (it != catalogue_.templates.end()) return it->second;
        if (catalogue_.symbols.contains(name)) {
            throw Fault{"unknown template " + inQuotes(name) + " (" + name + " is a symbol: place it with \"clip\")"};
        }
        throw Fault{"unknown template " + inQuotes(name)};
    }

    // The template's defaults with `args` in their place; an argument must be a declared parameter
    // of the same kind as its default (a null default takes anything).
    static Json fillParams(const TemplateEntry& tmpl, const Json& args) {
        Json params = tmpl.params;
        for (const auto& [name, value] : args.items()) {
            if (!params.contains(name)) {
                throw Fault{"template " + tmpl.name + " has no parameter " + inQuotes(name)};
            }
            const Json& fallback = tmpl.params.at(name);
            if (!fallback.is_null() && std::string_view(kindName(fallback)) != kindName(value)) {
                throw Fault{"argument " + inQuotes(name) + " of template " + tmpl.name + " must be " +
                            kindName(fallback) + ", like its default"};
            }
            params[name] = canonical(value);
        }
        return params;
    }

    Scope scopeOf(const Json& params) const {
        Scope scope(&given_);
        for (const auto& [name, value] : params.items()) scope.define(name, value);
        return scope;
    }

    // A template that uses itself, even with other arguments, would be instantiated without end.
    void enterTemplate(const std::string& name) {
        for (std::size_t i = 0; i < templateStack_.size(); ++i) {
            if (templateStack_[i] == name) {
                throw Fault{"template " + name + " uses itself (" + chain(templateStack_, i, name) + ")"};
            }
        }
        templateStack_.push_back(name);
    }

    void build(const std::string& name, const std::string& file, const std::string& bodyFile, const Json& body,
               const Scope& scope) {
        auto symbol = std::make_shared<Symbol>();
        symbol->name = name;
        symbol->file = file;
        symbolStack_.push_back(name);
        try {
            readSymbolBody(body, scope, *this, *symbol);
            clipInstances_[name] = countClipInstances(*symbol);
        } catch (const Fault& fault) {
            throw Refusal{bodyFile + ": symbol " + name + ": " + fault.message};
        }
        symbolStack_.pop_back();
        library_.symbols[name] = std::move(symbol);
    }
};

}  // namespace

void buildSymbols(ArtCatalogue& catalogue, const std::map<std::string, double, std::less<>>& given,
                  ArtLibrary& library) {
    LibraryBuilder builder(catalogue, given, library);
    for (const auto& task : catalogue.order) {
        if (task.isTemplate) {
            builder.checkTemplate(task.name);
        } else {
            builder.buildNamed(task.name);
        }
    }
}

}  // namespace latchkey::platform::art
