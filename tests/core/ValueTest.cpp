/*
 * Covers the script-facing values: reading numbers from text, converting between kinds, text
 * helpers, JSON and CBOR, and objects with callable members. Most tests run tables of inputs with
 * the exact expected result. The serialisation tests also feed in cut, oversized and deeply nested
 * data, which must be refused by a result and not by a crash.
 */
#include <gmock/gmock.h>

#include "core/Image.h"
#include "core/Numbers.h"
#include "core/ScriptObject.h"
#include "core/Serialisation.h"
#include "core/Text.h"
#include "core/Value.h"

namespace core {
namespace {

// Reading stops at the first character that does not fit, so "1e3" is 1 as an integer but 1000 as
// a number. Hexadecimal counts for integers only: "-0x1F" is -31 there, while the number ends
// after the 0. Without a leading number the result is empty, not 0.
TEST(Numbers, AreReadFromTheStartOfAText) {
    const struct {
        std::string_view text;
        std::optional<double> integer, number;
    } cases[] = {{" 12.7px", 12, 12.7}, {"-0x1F", -31, -0.0}, {"+007", 7, 7},  {"1e3", 1, 1000}, {".5", {}, 0.5},
                 {"", {}, {}},          {"--1", {}, {}},      {"nan", {}, {}}, {"1e-999", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInteger(c.text), c.integer);
        EXPECT_EQ(parseNumber(c.text), c.number);
    }
    EXPECT_EQ(toInt32(-2.9), -2);
    // Wraps modulo 2^32, so 2^32 + 5 leaves 5.
    EXPECT_EQ(toInt32(0x1p32 + 5), 5);
    EXPECT_EQ(toInt32(NOT_A_NUMBER), 0);
}

// Text is truthy unless it is empty, so "0" is truthy although the number 0 is not. Lists join
// with commas, nested ones flattened and null left blank.
TEST(Value, ConvertsEveryKind) {
    const auto picture = std::make_shared<const Image>(1, 1);
    const struct {
        Value value;
        bool truthy;
        double number;
        std::string_view text;
    } cases[] = {
        {Value(), false, 0, "null"},
        {true, true, 1, "true"},
        {false, false, 0, "false"},
        {0, false, 0, "0"},
        {-0.0, false, -0.0, "0"},
        {NOT_A_NUMBER, false, NOT_A_NUMBER, "NaN"},
        {-1.0 / 0.0, true, -1.0 / 0.0, "-Infinity"},
        {2.5, true, 2.5, "2.5"},
        {0.1 + 0.2, true, 0.1 + 0.2, "0.30000000000000004"},
        {1e21, true, 1e21, "1e+21"},
        {4294967295U, true, 4294967295.0, "4294967295"},
        {"", false, NOT_A_NUMBER, ""},
        {"0", true, 0, "0"},
        {" -12.5px", true, -12.5, " -12.5px"},
        {"Infinity", true, 1.0 / 0.0, "Infinity"},
        {"abc", true, NOT_A_NUMBER, "abc"},
        {Bytes{}, true, NOT_A_NUMBER, "[0 bytes]"},
        {Value::List{}, true, NOT_A_NUMBER, ""},
        {Value::List{1, Value(), "a", Value::List{2, false}}, true, NOT_A_NUMBER, "1,,a,2,false"},
        {Value::Map{{"a", 1}}, true, NOT_A_NUMBER, "[object Object]"},
        {Value::Function([](const Value::List&) { return Value(); }), true, NOT_A_NUMBER, "[object Object]"},
        {Value::Picture(picture), true, NOT_A_NUMBER, "[object Object]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.truthy(), c.truthy);
        const double number = c.value.toNumber();
        // NaN never equals itself and needs a test of its own. The sign is compared separately
        // because -0.0 == 0.0.
        EXPECT_TRUE(number == c.number || (std::isnan(number) && std::isnan(c.number))) << number;
        EXPECT_EQ(std::signbit(number), std::signbit(c.number));
        EXPECT_EQ(c.value.toText(), c.text);
        if (c.value.is(Value::Kind::Number) && std::isfinite(c.number)) {
            EXPECT_EQ(Value(c.value.toText()).toNumber(), c.number) << "the text reads back as the number";
        }
    }
    // An empty function or picture pointer becomes null and not a value that would fail when used.
    EXPECT_TRUE(Value(Value::Function()).isNull());
    EXPECT_TRUE(Value(Value::Picture()).isNull());
    // asNumber demands the kind Number and does not convert, unlike toNumber, which reads text.
    EXPECT_THROW((void)Value("1").asNumber(), TypeError);
    EXPECT_EQ(Value(Value::Map{{"a", 1}}).member("a"), Value(1));
    EXPECT_TRUE(Value(Value::List{1}).member("a").isNull());
}

TEST(Text, KeepsEmptyFieldsAndEncodesQueries) {
    EXPECT_THAT(split(";a;", ';'), testing::ElementsAre("", "a", ""));
    EXPECT_THAT(splitWords(" a \t b "), testing::ElementsAre("a", "b"));
    // Replaced text is not searched again; otherwise "a" to "aa" would never end.
    EXPECT_EQ(replaceAll("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(encodeQuery({{"a b", "é&="}, {"c", ""}}), "a%20b=%C3%A9%26%3D&c=");
}

TEST(Text, ReplacesWhatIsNotUtf8) {
    EXPECT_EQ(toValidUtf8("aé€😀"), "aé€😀");
    for (const std::string_view bad : {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(replaceAll(toValidUtf8(bad), "\uFFFD", "?"), std::string(bad.size(), '?'));
    }
}

TEST(Serialisation, RoundTripsEveryStorableKind) {
    const Value plain = Value::Map{{"list", Value::List{1, -2.5, "é", true, Value()}}, {"time", 1.7e12}};
    EXPECT_EQ(toJson(plain), R"({"list":[1,-2.5,"é",true,null],"time":1700000000000})");
    EXPECT_EQ(parseJson(toJson(plain), texts::SERVICE_REPLY), plain);

    const Value withBytes = Value::List{plain, Bytes(100'000, 0x5F)};
    EXPECT_EQ(parseCbor(toCbor(withBytes)), withBytes);
}

TEST(Serialisation, TellsAnUnfinishedValueFromAMalformedOne) {
    auto stream = toCbor(Value::Map{{"name", "value"}, {"number", 0.1}});
    const auto length = stream.size();
    // Every proper prefix, the empty one included, must ask for more data, so that a reader can
    // wait for the rest of a stream.
    for (std::size_t cut = 0; cut < length; ++cut) {
        EXPECT_EQ(parseCborPrefix(ByteView(stream).first(cut)).status, CborPrefix::Status::Incomplete) << cut;
    }
    stream.push_back(0);
    // The prefix parser reports where the value ends and leaves the extra byte alone, while
    // parseCbor accepts no leftovers.
    EXPECT_EQ(parseCborPrefix(stream).length, length);
    EXPECT_FALSE(parseCbor(stream));
    EXPECT_EQ(parseCborPrefix(Bytes{0xFF, 0}).status, CborPrefix::Status::Malformed);
}

TEST(Serialisation, RefusesMoreValuesThanAnyStoreHolds) {
    // A list of small numbers, a byte each: the list itself is one value more.
    const auto listOf = [](std::size_t count) {
        Bytes cbor{0x9F};
        cbor.resize(count + 1, 0x00);
        cbor.push_back(0xFF);
        return cbor;
    };
    // MAX_VALUES - 1 numbers and the list make exactly MAX_VALUES, the most that passes; one
    // number more is refused.
    ASSERT_TRUE(parseCbor(listOf(MAX_VALUES - 1)));
    EXPECT_FALSE(parseCbor(listOf(MAX_VALUES)));
    std::string zeros;
    for (std::size_t i = 0; i < MAX_VALUES; ++i) {
        zeros += "0,";
    }
    EXPECT_FALSE(parseJson("[" + zeros + "0]", texts::SERVER_SETTINGS));
}

TEST(Serialisation, RefusesNestingThatWouldExhaustTheStack) {
    constexpr std::size_t DEEP = 2'000'000;
    EXPECT_FALSE(parseJson(std::string(DEEP, '[') + std::string(DEEP, ']'), texts::SERVER_SETTINGS));
    // None of these runs is ever closed, so Malformed, not Incomplete, shows that the parser gave
    // up before it reached the end.
    for (const std::uint8_t opener : {0x81, 0x9F, 0x5F, 0x7F, 0xC6}) {
        EXPECT_EQ(parseCborPrefix(Bytes(DEEP, opener)).status, CborPrefix::Status::Malformed) << int{opener};
    }
}

TEST(ScriptObject, RefusesWhatItLacksAndSurvivesBeingClearedByACall) {
    ScriptObject object;
    object.defineField("version", [] { return Value(2); });
    // The call clears the object that owns the function and then reads its captured reply, so call
    // must keep the function alive until it returns. The reply is long enough to need heap memory
    // in common string implementations, which makes a premature release easier to notice.
    object.defineFunction("quit", [&object, reply = std::string(100, 'x')](const Value::List&) {
        object.clear();
        return Value(reply);
    });
    // A field defined with just a getter is read-only, and it cannot be called as a function
    // either.
    EXPECT_THROW(object.set("version", 3), TypeError);
    EXPECT_THROW(object.call("version"), TypeError);
    EXPECT_EQ(object.call("quit").asText().size(), 100U);
    EXPECT_TRUE(object.get("version").isNull());
}

}  // namespace
}  // namespace core
