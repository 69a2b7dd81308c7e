/*
 * Checks that a handle runs its cancel callback exactly once whichever way it ends, and that a
 * collection of handles can be added to while it is being cleared. Callbacks record their calls in
 * local variables, which the tests then compare.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/Handle.h"

namespace core {
namespace {

// holdsOne tells whether the handle should be active after the step. "destroyed" does nothing
// itself, so its release comes only at the end of the inner block; "replaced" ends up holding a
// new handle whose callback counts nothing.
TEST(Handle, ReleasesOnceHoweverItEnds) {
    const struct {
        std::string_view way;
        std::function<void(Handle& handle)> end;
        bool holdsOne = false;
    } cases[] = {
        {"destroyed", [](Handle&) {}, true},
        {"cancelled twice",
         [](Handle& handle) {
             handle.cancel();
             handle.cancel();
         }},
        {"emptied", [](Handle& handle) { handle = {}; }},
        {"replaced", [](Handle& handle) { handle = Handle::onCancel([] {}); }, true},
        {"moved away and dropped", [](Handle& handle) { Handle(std::move(handle)).cancel(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        int releases = 0;
        {
            Handle handle = Handle::onCancel([&] { ++releases; });
            EXPECT_TRUE(handle.active());
            c.end(handle);
            EXPECT_EQ(releases, c.way == "destroyed" ? 0 : 1);
            EXPECT_EQ(handle.active(), c.holdsOne);
        }
        EXPECT_EQ(releases, 1);
    }
}

TEST(Handle, ReleasesTheOldOnlyAfterTakingTheNew) {
    Handle handle;
    bool heldNewWhenReleased = false;
    // The callback looks at the very handle that is being assigned to, so it sees true only if the
    // new content is already in place.
    handle = Handle::onCancel([&] { heldNewWhenReleased = handle.active(); });
    handle = Handle::onCancel([] {});
    EXPECT_TRUE(heldNewWhenReleased);
}

TEST(Handles, DropFinishedOnesAndEndTheRestTogether) {
    std::vector<std::string> released;
    Handles handles;
    Handle finished = Handle::onCancel([&] { released.emplace_back("finished"); });
    handles += Handle::onCancel([&] {
        released.emplace_back("first");
        handles += Handle::onCancel([&] { released.emplace_back("added while ending"); });
    });
    handles += Handle::onCancel([&] { released.emplace_back("second"); });
    // Cancelled before it is added, so "finished" must appear once and not again at the clear.
    finished.cancel();
    handles += std::move(finished);
    handles.clear();
    EXPECT_THAT(released, testing::UnorderedElementsAre("finished", "first", "second"));
    handles.clear();
    EXPECT_EQ(released.back(), "added while ending") << "what arrives while they end is kept for the next clear";
}

}  // namespace
}  // namespace core
