/*
 * Checks how functions registered by name are called, replaced and dropped through the handles
 * that add() returns, and how CallTable treats arguments that do not fit.
 */
#include <gmock/gmock.h>

#include "qmgamewrapper/loading/CallTable.h"

namespace qmgamewrapper {
namespace {

using core::Value;
using testing::IsEmpty;

TEST(CallTable, AFunctionAnswersOnlyWhileItsHandleIsHeld) {
    CallTable table;
    std::vector<std::string> heard;
    auto first = table.add("say", [&](const std::string& word) { heard.push_back("first " + word); });
    // What a game holds after the handshake.
    const auto offered = table.functions();
    EXPECT_EQ(table.call("say", {"a"}), Value());
    {
        const auto second = table.add("say", [&](const std::string& word) { heard.push_back("second " + word); });
        EXPECT_FALSE(first.active());
        EXPECT_EQ(table.call("say", {"b"}), Value());
        // The copy is tied to the first registration and does not follow the name to the second,
        // so c reaches nobody and the caller still gets an empty value.
        EXPECT_EQ(offered.at("say")({"c"}), Value());
        // A replaced handle must not remove its successor: d is still heard.
        first.cancel();
        EXPECT_EQ(table.call("say", {"d"}), Value());
    }
    // The first function does not come back, and nullopt tells an absent function from one that
    // returns nothing.
    EXPECT_EQ(table.call("say", {"e"}), std::nullopt);
    EXPECT_THAT(table.functions(), IsEmpty());
    EXPECT_EQ(offered.at("say")({"f"}), Value());
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second b", "second d"}));
}

TEST(CallTable, AHandleMayOutliveItsTable) {
    core::Connection registration;
    {
        CallTable table;
        registration = table.add("nothing", [] {});
    }
    EXPECT_FALSE(registration.active());
    // The table is gone, so cancel() must do nothing rather than reach into it.
    registration.cancel();
}

TEST(CallTable, RefusesArgumentsBeyondTheFunctionsUnlessToldToIgnoreThem) {
    CallTable strict;
    CallTable lenient(CallTable::Surplus::Ignored);
    const auto twice = [](int number) { return number * 2; };
    const auto strictTwice = strict.add("twice", twice);
    const auto lenientTwice = lenient.add("twice", twice);
    EXPECT_THROW(strict.call("twice", {4, "more"}), core::TypeError);
    EXPECT_EQ(lenient.call("twice", {4, "more"}), Value(8));
    for (const auto* table : {&strict, &lenient}) {
        // Ignoring surplus arguments does not loosen the types: a list is no number in either
        // table.
        EXPECT_THROW(table->call("twice", {Value::List{}}), core::TypeError);
    }
}

}  // namespace
}  // namespace qmgamewrapper
