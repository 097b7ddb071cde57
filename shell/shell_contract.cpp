// The main timeline as the shell uses it: the five screens and the children each screen's code
// names, the transition, the level holder, the level-end clip, the exit dialog and the dialog of an
// unopened link.
#include "shell/shell_contract.h"

#include "shell/link_dialog.h"

namespace latchkey::artlint {

namespace {

std::string a(int n) { return "a" + std::to_string(n); }

// A count of 4 asks for "a1", "a2", "a3" and "a4". Their order is not looked at, which is why
// transition compares "a3" and "a4" itself.
void expectLabels(Lint& lint, const PlacePtr& at, int count, const std::string& namedBy) {
    for (int n = 1; n <= count; ++n) lint.label(at, a(n), namedBy);
}

void children(Lint& lint, const PlacePtr& at, int frame, std::initializer_list<const char*> names,
              const std::string& namedBy) {
    for (const char* name : names) lint.child(at, name, frame, namedBy, Need::Any);
}

void transition(Lint& lint, const PlacePtr& main, int frame) {
    const PlacePtr pan = lint.child(main, "Loadpan_mc", frame, "the shell's game screen (MainClass::showGameScreen)");
    // Without the clip there is no symbol to search for labels, so the remaining checks are
    // skipped.
    if (!pan) return;
    expectLabels(lint, pan, 4, "the shell's transition (MainClass::showGameScreen's four steps)");
    const auto a3 = ArtResolver::labelFrame(*pan->symbol, "a3");
    const auto a4 = ArtResolver::labelFrame(*pan->symbol, "a4");
    // Frame 75 still passes and frame 76 is reported. A missing "a3" leaves the optional empty and
    // is left to expectLabels above.
    if (a3 && *a3 > 75)
        lint.report(pan, "label \"a3\" is on frame " + std::to_string(*a3) + ", after frame 75",
                    "the shell's focus handling, which freezes the transition at \"a3\" up to frame 75");
    // Sharing a frame counts as a fault too: with both on frame 40 the clip would have nothing to
    // play between unlocking input and ending.
    if (a3 && a4 && *a4 <= *a3)
        lint.report(pan, "label \"a4\" is not after \"a3\"", "the shell's transition, which plays on from \"a3\"");
}

// The holder needs one label more than there are levels. For 3 levels, "a1" to "a4" must sit on
// frames 1 to 4, the first three carrying MainGameMc1 to MainGameMc3 and the fourth the end page
// that goToNextLevel reaches after level 3.
void levelHolder(Lint& lint, const PlacePtr& main, int frame, int levels) {
    const std::string who = "the shell's level host (LevelHost::showChosenLevel)";
    const PlacePtr holder =
        lint.child(main, "StartGameMc", frame, "the shell's game screen (LevelHost::showChosenLevel)");
    if (!holder) return;
    // The holder goes to the frame of the chosen level's number; the level starts from the action of its label.
    for (int k = 1; k <= levels + 1; ++k) lint.labelOn(holder, a(k), k, who);
    for (int k = 1; k <= levels; ++k) {
        // The child is looked for on the frame where the label really is, not on frame k, so a
        // misplaced label does not by itself make the level's clip count as missing.
        const auto at = ArtResolver::labelFrame(*holder->symbol, a(k));
        if (at) lint.child(holder, "MainGameMc" + std::to_string(k), *at, "the shell's level host (LevelHost::host)");
    }
    // This is the same number goToNextLevel arrives at by adding one to the last level.
    if (const auto end = ArtResolver::labelFrame(*holder->symbol, a(levels + 1))) {
        const std::string endWho = "the shell's page after the last level (LevelHost::showEndPage)";
        if (const PlacePtr page = lint.child(holder, "EndPage", *end, endWho))
            lint.child(page, "endBackBtn", 1, endWho, Need::Any);
    }
}

void levelEndClip(Lint& lint, const PlacePtr& main, int frame) {
    const PlacePtr nMc = lint.child(main, "nMc", frame, "the shell's level-end clip (MainClass::armLevelEndClip)");
    if (!nMc) return;
    expectLabels(lint, nMc, 2, "the shell's level-end clip (MainClass::armLevelEndClip)");
    // `ins` is fetched when the clip reaches "a2", so it has to be present on that frame; without
    // the label there is no frame to look on.
    const auto a2 = ArtResolver::labelFrame(*nMc->symbol, "a2");
    if (!a2) return;
    if (const PlacePtr ins = lint.child(nMc, "ins", *a2, "the shell's level-end clip (MainClass::levelEndClipShows)"))
        expectLabels(lint, ins, 4, "the shell's level-end animation (MainClass::levelEndClipShows's four steps)");
}

void exitDialog(Lint& lint, const PlacePtr& main) {
    const std::string who = "the shell's exit dialog (MainClass::openExitDialog), shown on every screen";
    // The dialog can be asked for on any screen, so every frame of the main timeline must carry
    // it. A frame without it is passed over and the later ones are still checked. The two buttons
    // are looked for on the dialog's own first frame.
    for (int f = 1; f <= main->symbol->frameCount; ++f) {
        const PlacePtr dialog = lint.child(main, "ext_level", f, who);
        if (!dialog) continue;
        children(lint, dialog, 1, {"exYes", "exNo"}, who);
    }
}

// The instance names come from LinkDialog's constants, so renaming one there changes this check
// along with it. The link field is asked for as text, since it has to display the link, while the
// close button may be any kind of child.
void linkDialog(Lint& lint, const PlacePtr& main) {
    const std::string who = "the shell's dialog of a link the machine could not open, shown on every screen";
    for (int f = 1; f <= main->symbol->frameCount; ++f) {
        const PlacePtr dialog = lint.child(main, LinkDialog::kDialog, f, who);
        if (!dialog) continue;
        lint.child(dialog, LinkDialog::kLinkField, 1, who, Need::Text);
        lint.child(dialog, LinkDialog::kCloseButton, 1, who, Need::Any);
    }
}

}  // namespace

// `main` must not be null. Each screen is found by its label rather than by a fixed frame number,
// so the art may move screens about. Where a label is missing, the checks on that screen's
// children are skipped, as there is no frame to run them on.
void checkShell(Lint& lint, const PlacePtr& main, int levels) {
    const platform::Symbol& symbol = *main->symbol;
    expectLabels(lint, main, 5, "the shell's screens (MainClass::armScreens)");
    auto screen = [&](int n) { return ArtResolver::labelFrame(symbol, a(n)); };

    if (auto f = screen(1)) {
        if (const PlacePtr loader = lint.child(main, "mainloadmc", *f, "the shell's loader (MainClass::showLoader)"))
            expectLabels(lint, loader, 5, "the shell's loader (the loader's five steps)");
    }
    if (auto f = screen(2))
        children(lint, main, *f, {"play_btn", "rateBtn"}, "the shell's play page (MainClass::showPlayPage)");
    if (auto f = screen(3))
        children(lint, main, *f, {"PrivacyClip", "next_btns", "rateBtn"},
                 "the shell's instructions (MainClass::showInstructions)");
    if (auto f = screen(4)) {
        for (int k = 1; k <= levels; ++k)
            lint.child(main, "L" + std::to_string(k), *f, "the shell's level select (MainClass::showLevelSelect)",
                       Need::Any);
        // With 10 levels, L11 must be on the level select although no level 11 exists:
        // goToNextLevel fetches that button after level 10 and writes its number without a null
        // test.
        lint.child(main, "L" + std::to_string(levels + 1), *f,
                   "the shell's way on after the last level (MainClass::goToNextLevel)", Need::Any);
    }
    // showGameScreen stops on this frame and takes the transition, the level holder and the
    // level-end clip from it, so all three are checked here.
    if (auto f = screen(5)) {
        transition(lint, main, *f);
        levelHolder(lint, main, *f, levels);
        levelEndClip(lint, main, *f);
    }
    // The two dialogs belong to no single screen, so they are checked even when screen labels are
    // missing.
    exitDialog(lint, main);
    linkDialog(lint, main);
}

// Follows the route the game takes: for level 2, StartGameMc on the frame of "a5", then
// MainGameMc2 on the holder's frame "a2". If a step fails, or `main` is null, it falls back to the
// symbol Level2Root. Only when that is missing too is a fault reported, so a level's art can be
// checked without the shell's timeline around it.
PlacePtr levelRoot(Lint& lint, const PlacePtr& main, int number) {
    const std::string name = "Level" + std::to_string(number) + "Root";
    if (main) {
        const auto game = ArtResolver::labelFrame(*main->symbol, "a5");
        const PlacePtr holder = game ? lint.find(main, "StartGameMc", *game) : nullptr;
        const auto at = holder ? ArtResolver::labelFrame(*holder->symbol, a(number)) : std::nullopt;
        if (at) {
            if (PlacePtr root = lint.find(holder, "MainGameMc" + std::to_string(number), *at)) return root;
        }
    }
    if (const platform::Symbol* symbol = lint.resolver().symbol(name)) return Lint::root(*symbol);
    lint.report(main, "no root for level " + std::to_string(number) + ": no symbol \"" + name + "\"",
                "the levels registry");
    return nullptr;
}

}  // namespace latchkey::artlint

namespace latchkey {

platform::ArtValues shellArtValues(int levels) { return {{"levels", levels}}; }

std::vector<std::string> shellArtFaults(const platform::ArtLibrary& art, int levels) {
    artlint::ArtResolver resolver(art);
    artlint::Findings findings;
    artlint::Lint lint(resolver, findings);
    // With no main symbol there is nothing to walk, so that one line is the whole result.
    if (const platform::Symbol* main = art.find(art.mainSymbol)) {
        artlint::checkShell(lint, artlint::Lint::root(*main), levels);
    } else {
        lint.report(nullptr, "no main symbol \"" + art.mainSymbol + "\"", "the shell (MainClass::launch)");
    }
    return findings.lines();
}

}  // namespace latchkey
