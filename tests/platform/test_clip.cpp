// The timeline-clip rules, one named case each: frames and labels, go-tos and frame actions, children
// on frame spans, absent references, listeners, hit testing and the small per-clip facilities; and
// what the diagnostic log is told of them.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/art_loader.h"
#include "platform/diagnostics.h"
#include "platform/stage.h"
#include "tests/platform/art_builder.h"

namespace latchkey::platform {
namespace {

using testing::ArtBuilder;

// Data a test attaches to its clips.
struct Tag {
    // Starts at 0, so a case that finds 0 after writing another number knows it has fresh data,
    // not what an earlier or different clip held.
    int num = 0;
};

// The cases rely on these numbers. Box is 100 by 100, so kept covers 10..110 across the stage and
// early 200..300, both from 10 to 110 down. The order of the calls is also the stacking order,
// with later elements on top. Moving an element, changing its span or reordering the calls changes
// which points hit what and which children exist on a frame.
std::shared_ptr<const ArtLibrary> worldArt() {
    ArtBuilder b;
    b.symbol("Main", 5, {{1, "a1"}, {3, "a3"}, {5, "a5"}})
        .clip("kept", "Box", 1, 5, 10, 10)
        .clip("early", "Box", 1, 2, 200, 10)
        .clip("late", "Box", 3, 5, 400, 10)
        .clip("mover", "Box", 1, 5, 0, 300)
        .key(5, Placement{40, 300})
        .tweenFromFirstKey()
        .clip("loop", "Loop", 1, 5, 600, 300)
        .clip("panel", "Panel", 1, 5, 500, 200)
        .text("caption", "hello", Rect{0, 450, 200, 30}, 1, 5);
    // The knob is 20 by 20 at (10, 10) inside Box. For kept, itself at (10, 10), it therefore
    // covers 20..40 on the stage: a press at (25, 25) meets the knob, one at (50, 50) only the
    // Box.
    b.symbol("Box", 2, {{1, "a1"}, {2, "a2"}}).rect(Rect{0, 0, 100, 100}, 1, 2).clip("knob", "Button", 1, 2, 10, 10);
    b.symbol("Button", 1).rect(Rect{0, 0, 20, 20});
    // The last argument makes the symbol play without being told to; the other symbols start
    // stopped.
    b.symbol("Loop", 3, {}, true).rect(Rect{0, 0, 10, 10}, 1, 3);
    // The mask ends at 60 while inner spans 50..70, so only the part of inner from 50 to 60 each
    // way can be hit. The panel's own rectangle reaches to 100 and still takes presses beyond the
    // mask.
    b.symbol("Panel", 1).rect(Rect{0, 0, 100, 100}).clip("inner", "Button", 1, 1, 50, 50).mask(Rect{0, 0, 60, 60});
    return b.build();
}

// A stage with one Main clip on it, built anew for each test so that no case sees what another has
// changed. The root's child list keeps the clip alive once the constructor's local pointer is
// gone; a ClipRef by itself does not, which is why the cases can watch references become absent.
struct World {
    Stage stage{worldArt()};
    ClipRef main;
    World() {
        auto clip = stage.create("Main");
        stage.rootPtr()->addChild(clip);
        main = clip;
    }
    // Presses and releases at one point, which is what a Click takes. Nothing else moves the
    // pointer or ticks the stage in between.
    void tap(Point p) {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
};

// A listener is known by its event and key, not by its function, so a lambda can be removed later
// or recognised as already attached. These two keys differ only in their string, and that is
// enough to make them separate handlers.
const HandlerKey kA{nullptr, "a"};
const HandlerKey kB{nullptr, "b"};

// One row of the table: the rule as a test name, and the body that checks it on a new World.
struct ClipCase {
    const char* name;
    std::function<void(World&)> run;
};

const std::vector<ClipCase> kClipCases = {
    {"new_clip_is_stopped_on_frame_1",
     [](World& w) {
         EXPECT_EQ(w.main->currentFrame(), 1);
         EXPECT_FALSE(w.main->playing());
         EXPECT_EQ(w.main->totalFrames(), 5);
     }},
    {"current_label_is_nearest_labelled_frame_at_or_before",
     [](World& w) {
         // Frame 4 has no label of its own, so the search goes back to a3 on frame 3; frame 2
         // likewise falls back to a1.
         w.main->gotoAndStop(4);
         EXPECT_EQ(w.main->currentLabel(), "a3");
         w.main->gotoAndStop(2);
         EXPECT_EQ(w.main->currentLabel(), "a1");
         EXPECT_EQ(w.main->labelMap(), (std::map<std::string, int>{{"a1", 1}, {"a3", 3}, {"a5", 5}}));
     }},
    {"goto_runs_the_frame_action_before_returning",
     [](World& w) {
         int runs = 0;
         // The clip stands on frame 1, so registering for frame 3 queues nothing and the single
         // run counted below comes from the go-to.
         w.main->setFrameAction(3, [&] { ++runs; });
         w.main->gotoAndStop("a3");
         EXPECT_EQ(runs, 1);
         EXPECT_EQ(w.main->currentFrame(), 3);
     }},
    {"goto_to_the_frame_shown_runs_nothing",
     [](World& w) {
         int runs = 0;
         w.main->setFrameAction(3, [&] { ++runs; });
         w.main->gotoAndStop(3);
         w.main->gotoAndStop(3);
         // The playhead is already on frame 3, so the action does not run again, but the clip
         // still starts playing. Of the three go-tos only the first moves from 1 to 3, hence one
         // run.
         w.main->gotoAndPlay(3);
         EXPECT_EQ(runs, 1);
         EXPECT_TRUE(w.main->playing());
     }},
    {"registering_again_replaces_the_action",
     [](World& w) {
         std::string ran;
         w.main->setFrameAction(3, [&] { ran += "first"; });
         // Both actions append to the same string, so if the first one were kept as well the
         // result would be "firstsecond".
         w.main->setFrameAction(3, [&] { ran += "second"; });
         w.main->gotoAndStop(3);
         EXPECT_EQ(ran, "second");
     }},
    {"action_registered_on_the_frame_shown_runs_once_at_the_next_tick",
     [](World& w) {
         int runs = 0;
         // Main already shows frame 1, so no arrival will trigger this action. It is queued for
         // the next tick instead, and the second tick shows that the queue entry is used up.
         w.main->setFrameAction(1, [&] { ++runs; });
         EXPECT_EQ(runs, 0);
         w.stage.tick();
         EXPECT_EQ(runs, 1);
         w.stage.tick();
         EXPECT_EQ(runs, 1);
     }},
    {"action_registered_on_the_frame_shown_does_not_run_once_the_clip_moved_on",
     [](World& w) {
         int runs = 0;
         w.main->setFrameAction(1, [&] { ++runs; });
         w.main->gotoAndStop(2);
         w.main->gotoAndStop(1);  // a go-to runs it at once; the queued run is void
         EXPECT_EQ(runs, 1);
         w.stage.tick();
         EXPECT_EQ(runs, 1);
     }},
    {"playing_clip_runs_each_action_it_reaches_and_wraps_to_frame_1",
     [](World& w) {
         std::vector<int> reached;
         // The frame number is captured by value because each action runs long after the loop has
         // moved on.
         for (int f = 1; f <= 5; ++f) w.main->setFrameAction(f, [&, f] { reached.push_back(f); });
         w.stage.tick();  // the action queued for frame 1
         // Drops the 1 left by the queued run, so that only frames reached by playing are
         // compared. Five ticks from frame 1 then give 2, 3, 4, 5 and, after the wrap, 1.
         reached.clear();
         w.main->play();
         for (int i = 0; i < 5; ++i) w.stage.tick();
         EXPECT_EQ(reached, (std::vector<int>{2, 3, 4, 5, 1}));
         EXPECT_TRUE(w.main->playing());
     }},
    {"an_action_that_stops_its_clip_halts_the_playhead_there",
     [](World& w) {
         // The go-to names the frame already shown, so it does not run this action again; it only
         // stops the clip. The first tick moves from 2 to 3, and the other three leave the
         // playhead there.
         w.main->setFrameAction(3, [&] { w.main->gotoAndStop(3); });
         w.main->gotoAndPlay(2);
         for (int i = 0; i < 4; ++i) w.stage.tick();
         EXPECT_EQ(w.main->currentFrame(), 3);
         EXPECT_FALSE(w.main->playing());
     }},
    {"stop_play_and_next_frame",
     [](World& w) {
         int runs = 0;
         w.main->setFrameAction(2, [&] { ++runs; });
         w.main->nextFrame();
         EXPECT_EQ(w.main->currentFrame(), 2);
         EXPECT_EQ(runs, 1);
         EXPECT_FALSE(w.main->playing());
         w.main->play();
         // Stopping before the tick cancels the play, so the playhead does not take even one step.
         w.main->stop();
         w.stage.tick();
         EXPECT_EQ(w.main->currentFrame(), 2);
         w.main->gotoAndStop(5);
         // From the last frame, 5, the next one is 1, the same wrap as in playing.
         w.main->nextFrame();
         EXPECT_EQ(w.main->currentFrame(), 1);
     }},
    {"unknown_label_and_out_of_range_frame_change_nothing",
     [](World& w) {
         // The valid frames are 1 to 5, so 0 and 6 are the nearest numbers outside. A refused
         // gotoAndPlay also leaves the clip stopped, rather than playing from where it is.
         w.main->gotoAndStop("nope");
         w.main->gotoAndStop(0);
         w.main->gotoAndPlay(6);
         EXPECT_EQ(w.main->currentFrame(), 1);
         EXPECT_FALSE(w.main->playing());
     }},
    {"child_whose_span_covers_both_frames_is_the_same_object",
     [](World& w) {
         ClipRef kept = w.main->child("kept");
         // Gives the child two kinds of state, attached data and its own playhead. Both must
         // survive the parent's move to frame 4, which lies within the child's span of 1 to 5.
         kept->attached<Tag>().num = 7;
         kept->gotoAndStop(2);
         w.main->gotoAndStop(4);
         EXPECT_TRUE(kept.exists());
         EXPECT_EQ(w.main->child("kept"), kept);
         EXPECT_EQ(kept->attached<Tag>().num, 7);
         EXPECT_EQ(kept->currentFrame(), 2);
     }},
    {"data_of_each_type_is_kept_apart_on_one_clip",
     [](World& w) {
         // Has the same layout as Tag on purpose: the data is found by type, so equal contents
         // must not make the two share storage.
         struct Other {
             int num = 0;
         };
         ClipRef kept = w.main->child("kept");
         kept->attached<Tag>().num = 4;
         kept->attached<Other>().num = 5;
         EXPECT_EQ(kept->attached<Tag>().num, 4);
         EXPECT_EQ(kept->attached<Other>().num, 5);
         EXPECT_EQ(w.main->attached<Tag>().num, 0) << "another clip has its own";
     }},
    {"child_outside_the_new_frame_is_destroyed_with_its_actions_and_handlers",
     [](World& w) {
         ClipRef early = w.main->child("early");
         int runs = 0;
         early->setFrameAction(2, [&] { ++runs; });
         early->addListener(ClipEvent::Click, kA, [&](const ClipEventInfo&) { ++runs; });
         // Frame 3 is past early's span of 1 to 2. The steps after it try each way the count could
         // still rise: a go-to through the old reference, a tap where the clip used to be, and a
         // tick.
         w.main->gotoAndStop(3);
         EXPECT_FALSE(early.exists());
         EXPECT_FALSE(w.main->child("early").exists());
         early->gotoAndStop(2);
         w.tap({210, 20});
         w.stage.tick();
         EXPECT_EQ(runs, 0);
     }},
    {"child_coming_into_a_span_is_created_fresh",
     [](World& w) {
         EXPECT_FALSE(w.main->child("late").exists());
         w.main->gotoAndStop(3);
         ClipRef first = w.main->child("late");
         ASSERT_TRUE(first.exists());
         first->attached<Tag>().num = 3;
         // Moves the first clip away from its place in the art, so that reading 400 from the
         // second proves its position was set afresh and not carried over.
         first->setX(0);
         w.main->gotoAndStop(1);
         // Frame 1 lies outside late's span of 3 to 5, so going there destroyed the first clip.
         // Coming back makes another object under the same name.
         w.main->gotoAndStop(3);
         ClipRef second = w.main->child("late");
         ASSERT_TRUE(second.exists());
         EXPECT_FALSE(first == second);
         EXPECT_EQ(second->attached<Tag>().num, 0);
         EXPECT_EQ(second->x(), 400);
     }},
    {"children_made_by_a_frame_change_keep_the_stacking_of_the_art",
     [](World& w) {
         w.main->gotoAndStop(3);
         // On frame 3 late is created when kept and mover already exist. It must be inserted
         // between them, as the art orders them; adding it on top would break the second
         // comparison.
         EXPECT_LT(w.main->childIndex(w.main->child("kept")), w.main->childIndex(w.main->child("late")));
         EXPECT_LT(w.main->childIndex(w.main->child("late")), w.main->childIndex(w.main->child("mover")));
     }},
    {"absent_reference_reads_as_absent_and_ignores_every_operation",
     [](World& w) {
         ClipRef early = w.main->child("early");
         w.main->gotoAndStop(3);
         early->setVisible(true);
         early->setPosition(5, 5);
         early->gotoAndPlay(2);
         // An absent clip still has to return something that can be written to, but the 9 must not
         // stay in it: the read below gets 0.
         early->attached<Tag>().num = 9;
         early->setText("x");
         EXPECT_FALSE(early->visible());
         EXPECT_EQ(early->attached<Tag>().num, 0);
         EXPECT_EQ(early->numChildren(), 0);
         EXPECT_FALSE(early->child("knob").exists());
         EXPECT_FALSE(early->stageBounds().has_value());
         // A reference whose clip is gone equals one that was never set; both simply mean absent.
         EXPECT_EQ(ClipRef(), early);
         ClipRef never;
         never->gotoAndStop(1);
         EXPECT_FALSE(never.exists());
     }},
    {"autoplay_clip_plays_by_itself",
     [](World& w) {
         ClipRef loop = w.main->child("loop");
         EXPECT_TRUE(loop->playing());
         w.stage.tick();
         EXPECT_EQ(loop->currentFrame(), 2);
     }},
    {"keyframed_child_follows_its_tween_until_code_places_it",
     [](World& w) {
         ClipRef mover = w.main->child("mover");
         // The tween goes from x 0 on frame 1 to 40 on frame 5, so frame 3, halfway, gives 0 + 40
         // * 2 / 4 = 20.
         w.main->gotoAndStop(3);
         EXPECT_DOUBLE_EQ(mover->x(), 20);
         w.main->gotoAndStop(5);
         EXPECT_DOUBLE_EQ(mover->x(), 40);
         // From here the position belongs to the code. The return to frame 3 would otherwise put x
         // back to 20, but 7 stays.
         mover->setX(7);
         w.main->gotoAndStop(3);
         EXPECT_DOUBLE_EQ(mover->x(), 7);
     }},
    {"attaching_an_attached_handler_changes_nothing_and_detach_removes_exactly_it",
     [](World& w) {
         ClipRef kept = w.main->child("kept");
         std::string calls;
         kept->addListener(ClipEvent::Click, kA, [&](const ClipEventInfo&) { calls += "a"; });
         // Uses the same event and key as the line before, so it is ignored and the first function
         // stays: a tap adds "a", not "A".
         kept->addListener(ClipEvent::Click, kA, [&](const ClipEventInfo&) { calls += "A"; });
         kept->addListener(ClipEvent::Click, kB, [&](const ClipEventInfo&) { calls += "b"; });
         w.tap({50, 50});
         EXPECT_EQ(calls, "ab");
         kept->removeListener(ClipEvent::Click, kA);
         w.tap({50, 50});
         EXPECT_EQ(calls, "abb");
         EXPECT_FALSE(kept->hasListener(ClipEvent::Click, kA));
         EXPECT_TRUE(kept->hasListener(ClipEvent::Click, kB));
     }},
    {"press_goes_to_the_deepest_clip_and_bubbles_to_its_ancestors",
     [](World& w) {
         std::vector<std::string> seen;
         auto record = [&](const std::string& who) {
             // The name is copied because the returned handler outlives this call. The event's
             // target is the clip that was pressed, not the one whose handler is running, so all
             // three entries end in "knob".
             return [&, who](const ClipEventInfo& e) { seen.push_back(who + ":" + e.target->name()); };
         };
         ClipRef kept = w.main->child("kept");
         kept->child("knob")->addListener(ClipEvent::PointerDown, kA, record("knob"));
         kept->addListener(ClipEvent::PointerDown, kA, record("kept"));
         w.main->addListener(ClipEvent::PointerDown, kA, record("main"));
         w.stage.pointerDown({25, 25});
         EXPECT_EQ(seen, (std::vector<std::string>{"knob:knob", "kept:knob", "main:knob"}));
     }},
    {"click_needs_press_and_release_on_the_same_clip",
     [](World& w) {
         int clicks = 0;
         w.main->child("kept")->addListener(ClipEvent::Click, kA, [&](const ClipEventInfo&) { ++clicks; });
         w.stage.pointerDown({50, 50});
         // (250, 50) lies on early and (50, 50) on kept. The first pair leaves kept before the
         // release and the second only arrives there for it, so neither counts as a click on kept.
         w.stage.pointerUp({250, 50});
         w.stage.pointerDown({250, 50});
         w.stage.pointerUp({50, 50});
         EXPECT_EQ(clicks, 0);
         w.tap({50, 50});
         EXPECT_EQ(clicks, 1);
     }},
    {"clip_without_pointer_input_lets_a_press_through_to_what_lies_below",
     [](World& w) {
         ClipRef kept = w.main->child("kept");
         ClipRef early = w.main->child("early");
         early->setPosition(10, 10);  // now on top of kept
         early->setPointerEnabled(false);
         early->setChildrenPointerEnabled(false);
         // The point is on the Box rectangle of both clips and outside their knobs at 20..40, so
         // the answer depends only on whether early, the upper one, lets it through.
         EXPECT_EQ(w.stage.hitTest({90, 90}), kept);
     }},
    {"clip_whose_children_take_no_input_receives_their_presses",
     [](World& w) {
         ClipRef kept = w.main->child("kept");
         kept->setChildrenPointerEnabled(false);
         // (25, 25) is on the knob, which would normally be the target. With the children's input
         // off the press is not lost but goes to the parent.
         EXPECT_EQ(w.stage.hitTest({25, 25}), kept);
     }},
    {"input_lock_on_the_main_timeline_leaves_only_the_stage",
     [](World& w) {
         int clicks = 0;
         w.main->child("kept")->addListener(ClipEvent::Click, kA, [&](const ClipEventInfo&) { ++clicks; });
         // Main's own input and its children's are separate switches, and the lock turns off both.
         // The click handler on kept stays attached; it just is not reached.
         w.main->setPointerEnabled(false);
         w.main->setChildrenPointerEnabled(false);
         EXPECT_EQ(w.stage.hitTest({50, 50}), w.stage.root());
         w.tap({50, 50});
         EXPECT_EQ(clicks, 0);
     }},
    {"hidden_clips_and_masked_parts_are_not_hit",
     [](World& w) {
         ClipRef panel = w.main->child("panel");
         ClipRef inner = panel->child("inner");
         EXPECT_EQ(w.stage.hitTest({555, 255}), inner);  // inside the mask
         // Inner covers 550..570 by 250..270 on the stage and the mask ends at (560, 260). This
         // point is within inner but past the mask, so the panel's own rectangle takes it.
         EXPECT_EQ(w.stage.hitTest({565, 265}), panel);  // inner's part outside the mask
         w.main->child("kept")->setVisible(false);
         EXPECT_EQ(w.stage.hitTest({50, 50}), w.stage.root());
     }},
    {"child_index_and_bring_to_front",
     [](World& w) {
         ClipRef kept = w.main->child("kept");
         // Taken before the moves, because reordering must neither add nor lose a child. Index 0
         // is the bottom and count - 1 the top.
         const int count = w.main->numChildren();
         w.main->bringToFront(kept);
         EXPECT_EQ(w.main->childIndex(kept), count - 1);
         w.main->setChildIndex(kept, 0);
         EXPECT_EQ(w.main->childIndex(kept), 0);
         EXPECT_EQ(w.main->childAt(0), kept);
         EXPECT_EQ(w.main->numChildren(), count);
     }},
    {"pointer_position_in_a_clips_coordinates",
     [](World& w) {
         w.stage.pointerMove({530, 260});
         // The panel stands at (500, 200), so the local point is 530 - 500 = 30 across and 260 -
         // 200 = 60 down. The pointer has to be moved first, as this reads its last position.
         const Point local = w.main->child("panel")->pointerPosition();
         EXPECT_DOUBLE_EQ(local.x, 30);
         EXPECT_DOUBLE_EQ(local.y, 60);
     }},
    {"bounding_box_intersection_in_stage_coordinates",
     [](World& w) {
         ClipRef kept = w.main->child("kept");
         ClipRef early = w.main->child("early");
         EXPECT_FALSE(kept->hitTestObject(early));
         early->setX(100);  // kept spans 10..110
         EXPECT_TRUE(kept->hitTestObject(early));
         EXPECT_TRUE(early->hitTestObject(kept));
     }},
    {"glow_put_on_and_cleared",
     [](World& w) {
         ClipRef kept = w.main->child("kept");
         kept->setGlow(Glow{Color{0, 255, 0, 255}, 1, 10, 10, 3, 2});
         // An assertion that ends the case, since the next line dereferences the optional.
         ASSERT_TRUE(kept->glow().has_value());
         EXPECT_EQ(kept->glow()->quality, 2);
         kept->clearGlow();
         EXPECT_FALSE(kept->glow().has_value());
     }},
    {"text_field_holds_its_text",
     [](World& w) {
         ClipRef caption = w.main->child("caption");
         EXPECT_TRUE(caption->isTextField());
         EXPECT_EQ(caption->text(), "hello");
         caption->setText("479");
         EXPECT_EQ(caption->text(), "479");
     }},
    {"every_frame_listener_runs_each_tick_until_detached",
     [](World& w) {
         int runs = 0;
         // Main is stopped throughout, so the listener follows the ticks and not changes of frame.
         w.main->addListener(ClipEvent::EveryFrame, kA, [&](const ClipEventInfo&) { ++runs; });
         w.stage.tick();
         w.stage.tick();
         w.main->removeListener(ClipEvent::EveryFrame, kA);
         w.stage.tick();
         EXPECT_EQ(runs, 2);
     }},
    {"tick_order_is_queued_actions_then_playheads_then_every_frame",
     [](World& w) {
         std::vector<std::string> order;
         w.main->addListener(ClipEvent::EveryFrame, kA, [&](const ClipEventInfo&) { order.push_back("every"); });
         w.main->setFrameAction(2, [&] { order.push_back("frame2"); });
         // Registered for the frame shown, so it waits for the tick. It starts the clip, and the
         // playhead step of that same tick then moves from 1 to 2 and runs the other action. If
         // playheads moved before queued actions, main would still be stopped and "frame2" would
         // be missing.
         w.main->setFrameAction(1, [&] {
             order.push_back("queued");
             w.main->play();
         });
         w.stage.tick();
         EXPECT_EQ(order, (std::vector<std::string>{"queued", "frame2", "every"}));
     }},
    {"action_that_destroys_its_own_clip_is_safe",
     [](World& w) {
         ClipRef early = w.main->child("early");
         // This runs inside early's own gotoAndStop. Main leaving frame 2 destroys early while
         // that call is still on the stack, and the call must nevertheless return normally.
         early->setFrameAction(2, [&] { w.main->gotoAndStop(3); });
         early->gotoAndStop(2);
         EXPECT_FALSE(early.exists());
         EXPECT_EQ(w.main->currentFrame(), 3);
     }},
};

class ClipRules : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipRules, Holds) {
    World world;
    GetParam().run(world);
}

// The case name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and refuses duplicates, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, ClipRules, ::testing::ValuesIn(kClipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& param) { return std::string(param.param.name); });

// What the diagnostic log hears: calls on absent clips and go-tos to unknown labels, never a clip that
// lives or the question whether a clip exists.
struct DiagnosticCase {
    const char* name;
    std::function<void(World&)> run;
    // Compared whole, so an extra, missing or reordered note fails the case; an empty list demands
    // silence.
    std::vector<std::string> notes;  // in order
};

const std::vector<DiagnosticCase> kDiagnosticCases = {
    {"calls_on_a_living_clip_are_not_told",
     [](World& w) {
         // "a2" is a label of Box, so this go-to succeeds. The same label is unknown on Main, as a
         // later row uses.
         w.main->child("early")->gotoAndStop("a2");
         w.main->setVisible(false);
     },
     {}},
    {"asking_whether_an_absent_clip_exists_is_not_told",
     [](World& w) {
         const ClipRef none = w.main->child("nothing");
         // These four only ask about the reference. A note comes from calling through the arrow,
         // so code can test for a clip first without filling the log.
         EXPECT_FALSE(none.exists());
         EXPECT_FALSE(none);
         EXPECT_EQ(none.get(), nullptr);
         EXPECT_EQ(none.lock(), nullptr);
     },
     {}},
    {"a_call_on_a_child_that_is_not_there", [](World& w) { w.main->child("nothing")->setVisible(false); },
     {"a call on an absent clip"}},
    {"calls_on_a_child_gone_with_its_frame_span",
     [](World& w) {
         const ClipRef early = w.main->child("early");
         w.main->gotoAndStop("a3");
         early->gotoAndStop(2);
         // Each call through the arrow makes its own note, with no merging of equal ones. Writing
         // the field adds none, as that touches only the returned data.
         early->attached<Tag>().num = 4;
     },
     {"a call on an absent clip", "a call on an absent clip"}},
    {"a_call_on_a_reference_made_from_a_gone_clip",
     [](World& w) {
         // The owning pointer keeps the object in memory after main has dropped it. A reference
         // taken from it is absent all the same, and so is its parent, yet both still reach the
         // log of the stage the clip came from.
         const ClipPtr early = w.main->child("early").lock();
         w.main->gotoAndStop("a3");
         early->ref()->play();
         early->parent()->play();
     },
     {"a call on an absent clip", "a call on an absent clip"}},
    // A reference never set was made on no stage: there is no log of a game to tell.
    {"a_call_on_a_reference_never_set_is_told_to_no_stage", [](World&) { ClipRef()->play(); }, {}},
    {"goto_and_stop_to_an_unknown_label", [](World& w) { w.main->child("early")->gotoAndStop("shut"); },
     {"gotoAndStop to an unknown label \"shut\" on clip early of symbol Box"}},
    {"goto_and_play_to_an_unknown_label", [](World& w) { w.main->gotoAndPlay("a2"); },
     {"gotoAndPlay to an unknown label \"a2\" on a clip of symbol Main"}},
    {"a_goto_on_an_absent_clip_is_told_once", [](World& w) { w.main->child("nothing")->gotoAndStop("a1"); },
     {"a call on an absent clip"}},
    // Frame actions that go to each other's frames would run each other without end (the stack would
    // overflow): the chain stops where it comes back too deep, once, and the playhead stays there.
    {"frame_actions_that_go_to_each_other_stop_and_are_told",
     [](World& w) {
         int runs = 0;
         w.main->setFrameAction(1, [&] {
             ++runs;
             w.main->gotoAndStop("a3");
         });
         w.main->setFrameAction(3, [&] {
             ++runs;
             w.main->gotoAndStop("a1");
         });
         w.main->gotoAndStop("a3");
         // With a limit of 4, say, the actions run on frames 3, 1, 3, 1; the fifth go-to still
         // moves to frame 3 but its action is held back. Ending on a3 therefore needs an even
         // limit, and an odd one would change the label here and the frame in the expected note.
         EXPECT_EQ(runs, kMaxNestedFrameActions);
         EXPECT_EQ(w.main->currentLabel(), "a3");
         // A chain as deep as the guard allows, and no deeper, runs whole.
         int steps = 0;
         // Goes on to the other frame until the count reaches the limit: with 4, the first three
         // runs go on and the fourth does not. As the expected list holds a single note, this
         // chain must add none, which also shows that the first chain's depth was given back.
         w.main->setFrameAction(1, [&] {
             if (++steps < kMaxNestedFrameActions) w.main->gotoAndStop(w.main->currentFrame() == 1 ? 3 : 1);
         });
         w.main->setFrameAction(3, [&] {
             if (++steps < kMaxNestedFrameActions) w.main->gotoAndStop(w.main->currentFrame() == 1 ? 3 : 1);
         });
         // The first chain left the playhead on frame 3, so this is a real move. A go-to to the
         // frame already shown would run nothing and start no chain.
         w.main->gotoAndStop("a1");
         EXPECT_EQ(steps, kMaxNestedFrameActions);
     },
     {"the frame actions of a clip of symbol Main run inside one another more than " +
      std::to_string(kMaxNestedFrameActions) + " deep, as go-tos that loop do: stopped at frame 3 (\"a3\")"}},
};

class ClipDiagnostics : public ::testing::TestWithParam<DiagnosticCase> {};

TEST_P(ClipDiagnostics, AreTold) {
    World world;
    std::vector<std::string> heard;
    // Declared after the world and the list, so it is destroyed before the diagnostics it listens
    // to and the list it fills. The message is only a view and is copied into a string to be kept.
    DiagnosticListener listener(world.stage.diagnostics(),
                                [&heard](std::string_view message) { heard.emplace_back(message); });
    GetParam().run(world);
    EXPECT_EQ(heard, GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(Table, ClipDiagnostics, ::testing::ValuesIn(kDiagnosticCases),
                         [](const ::testing::TestParamInfo<DiagnosticCase>& param) {
                             return std::string(param.param.name);
                         });

// An element shown only with some of its siblings: a caption that names what is left to take.
TEST(ClipSiblings, AnElementFollowsTheSiblingsItShowsWith) {
    // Every sibling named in whileShown must be visible and every one in whileHidden must not be.
    // One visible sibling is thus too few for "both" and one too many for "none", and "penOnly"
    // combines the two conditions.
    const auto loaded = loadArtSources({{"a.json", R"j({"main": "Main", "symbols": {"Main": {"elements": [
        {"rect": [0, 0, 10, 10], "name": "pen"},
        {"rect": [20, 0, 10, 10], "name": "key"},
        {"text": "both", "box": [0, 40, 50, 20], "name": "both", "whileShown": ["pen", "key"]},
        {"text": "pen", "box": [0, 40, 50, 20], "name": "penOnly", "whileShown": ["pen"], "whileHidden": ["key"]},
        {"text": "none", "box": [0, 40, 50, 20], "name": "none", "whileHidden": ["pen", "key"]}
    ]}}})j"}});
    ASSERT_TRUE(loaded.art) << loaded.error;
    Stage stage(loaded.art);
    ClipPtr main = stage.create("Main");
    stage.rootPtr()->addChild(main);
    // Reads the combined result of the element's own flag and its siblings' state; no code sets
    // the flags of the three captions during the steps.
    auto shown = [&main](const char* name) { return main->child(name)->visible(); };
    struct Step {
        bool pen, key, both, penOnly, none;
    };
    // The four steps cover each combination of the two siblings, with one of them changing from
    // step to step. The last, key without pen, matches no caption, so all three are hidden.
    for (const Step& s : {Step{true, true, true, false, false}, Step{true, false, false, true, false},
                          Step{false, false, false, false, true}, Step{false, true, false, false, false}}) {
        main->child("pen")->setVisible(s.pen);
        main->child("key")->setVisible(s.key);
        EXPECT_EQ(shown("both"), s.both) << "pen " << s.pen << ", key " << s.key;
        EXPECT_EQ(shown("penOnly"), s.penOnly) << "pen " << s.pen << ", key " << s.key;
        EXPECT_EQ(shown("none"), s.none) << "pen " << s.pen << ", key " << s.key;
    }
    // Hidden by its own flag, it stays hidden whatever its siblings do.
    main->child("pen")->setVisible(true);
    main->child("key")->setVisible(true);
    // Pen and key are both visible at this point, so the sibling condition alone would show the
    // caption; only its own flag can hide it.
    main->child("both")->setVisible(false);
    EXPECT_FALSE(shown("both"));
}

}  // namespace
}  // namespace latchkey::platform
