// The headless run: opens the script, prepares the data folder, builds the session on the headless
// services, starts the app at virtual time 0 and hands the script to the scenario loop.
#include "app/scenario/headless.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/scenario/context.h"
#include "app/scenario/runner.h"
#include "app/session.h"

namespace latchkey::app {
namespace {

int refuse(const std::string& message) {
    std::cerr << "latchkey: " << message << '\n';
    return kScriptError;
}

}  // namespace

int runHeadless(const Options& options) {
    std::ifstream file;
    const bool fromStdin = options.script == "-";
    if (!fromStdin) {
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec))
            return refuse("cannot read the script " + options.script + ": it is a folder");
        file.open(options.script);
        if (!file) return refuse("cannot read the script " + options.script + ": " + std::strerror(errno));
    }

    // Without --data-dir the slots live in a folder of this run only, gone when it ends.
    std::unique_ptr<TemporaryFolder> scratch;
    std::filesystem::path dataDir;
    std::string error;
    if (options.dataDir) {
        dataDir = *options.dataDir;
        if (!ensureFolder(dataDir, error)) return refuse(error);
    } else {
        scratch = TemporaryFolder::create(error);
        if (!scratch) return refuse(error);
        dataDir = scratch->path();
    }

    // The diagnostics are declared before the session, so that they also hear its teardown.
    std::optional<ScenarioDiagnostics> diagnostics;
    HeadlessServices services(options.linkOpener);
    auto session = Session::create(options, dataDir, services.host(), error);
    if (!session) return refuse(error);
    diagnostics.emplace(session->stage().diagnostics(), options.script, std::cerr, options.strict);
    session->start();

    ScenarioContext context{*session, services, std::cout, &*diagnostics};
    std::istream& script = fromStdin ? std::cin : static_cast<std::istream&>(file);
    return runScenario(script, options.script, context, std::cerr);
}

}  // namespace latchkey::app
