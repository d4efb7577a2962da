/*
 * Checks the field reader for JSON data files: what it accepts, which fallbacks it gives and the
 * exact message for a refused value. Entries are parsed from short literals and wrapped in a
 * reader, and a refusal arrives as a DataFileError whose text is compared in full. The last test
 * covers the step before that, parsing a file and taking its list of entries.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFileReader.h"

namespace vantry {

namespace {

using nlohmann::json;

// Every range check of the one reader all the data files use, by the message it gives.
TEST(DataFileReaderTest, ABadFieldIsNamedWithTheRuleItBreaks) {
    // An entry as JSON text, the one read to try on it and the full message expected. The lambdas
    // capture nothing, so they convert to the plain function pointer.
    struct Case {
        const char* entry;
        void (*read)(const DataEntryReader&);
        const char* message;
    };
    // The wording depends on the bounds given: a minimum of 0 alone says not negative, a minimum
    // of 1 says at least 1, and two bounds name the range even when the value is too low. A number
    // past int is refused with the int limits: 4294967396 is 2^32 + 100 and would pass as 100 if
    // it were wrapped.
    const Case cases[] = {
        {R"({})", [](const DataEntryReader& r) { r.Int("n"); }, "e: field 'n' is missing"},
        {R"({"n": 1.5})", [](const DataEntryReader& r) { r.Int("n"); },
         "e: field 'n' must be a whole number"},
        {R"({"n": -3})", [](const DataEntryReader& r) { r.Int("n", 0); },
         "e: field 'n' must not be negative (-3)"},
        {R"({"n": 0})", [](const DataEntryReader& r) { r.Int("n", 1); },
         "e: field 'n' must be at least 1 (0)"},
        {R"({"n": 6})", [](const DataEntryReader& r) { r.Int("n", 0, 5); },
         "e: field 'n' must lie between 0 and 5 (6)"},
        {R"({"n": -1})", [](const DataEntryReader& r) { r.Int("n", 0, 5); },
         "e: field 'n' must lie between 0 and 5 (-1)"},
        // Past int and past int64: refused as written, never wrapped.
        {R"({"n": 4294967396})", [](const DataEntryReader& r) { r.Int("n", 0); },
         "e: field 'n' must lie between 0 and 2147483647 (4294967396)"},
        {R"({"n": 18446744073709551615})", [](const DataEntryReader& r) { r.Int("n"); },
         "e: field 'n' must lie between -2147483648 and 2147483647 (18446744073709551615)"},
        {R"({"n": -2147483649})", [](const DataEntryReader& r) { r.OptionalInt("n", 0); },
         "e: field 'n' must lie between -2147483648 and 2147483647 (-2147483649)"},
        {R"({"t": "soon"})", [](const DataEntryReader& r) { r.Seconds("t"); },
         "e: field 't' must be a number of seconds"},
        {R"({"t": -0.5})", [](const DataEntryReader& r) { r.Seconds("t"); },
         "e: field 't' must not be negative"},
        {R"({"t": 1e300})", [](const DataEntryReader& r) { r.Seconds("t"); },
         "e: field 't' must be at most 1000000 seconds"},
        {R"({"b": 1})", [](const DataEntryReader& r) { r.OptionalBool("b", false); },
         "e: field 'b' must be true or false"},
        {R"({"s": ""})", [](const DataEntryReader& r) { r.Text("s"); },
         "e: field 's' must be a non-empty text"},
        {R"({"s": 7})", [](const DataEntryReader& r) { r.OptionalText("s", "x"); },
         "e: field 's' must be a text"},
        {R"({"k": []})", [](const DataEntryReader& r) { r.Keys("k"); },
         "e: field 'k' must list at least one localization key"},
        {R"({"k": ["a", ""]})", [](const DataEntryReader& r) { r.Keys("k"); },
         "e: field 'k' must hold non-empty localization keys"},
        {R"({"c": "#12345"})", [](const DataEntryReader& r) { r.Colour("c"); },
         "e: field 'c' must be a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"c": ["#ffffff", "#gg0000"]})", [](const DataEntryReader& r) { r.Colours("c", 1, 2); },
         "e: field 'c' must hold colours \"#rrggbb\" or \"#rrggbbaa\""},
        {R"({"c": []})", [](const DataEntryReader& r) { r.Colours("c", 1, 2); },
         "e: field 'c' must list 1 to 2 colours"},
        {R"({"m": 3})", [](const DataEntryReader& r) { r.Child("m"); },
         "e: field 'm' must be an object"},
        {R"({"m": {"in": {"n": "x"}}})",
         [](const DataEntryReader& r) { r.Child("m").Child("in").Int("n"); },
         "e: field 'm.in.n' must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const json node = json::parse(c.entry);
        try {
            // The second argument is the name that starts each message, here "e".
            c.read(DataEntryReader(node, "e"));
            // Reached when the read did not throw, which means a bad value got through.
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST(DataFileReaderTest, GoodFieldsAreReadAndAbsentOnesFallBack) {
    const json node = json::parse(R"({"n": -7, "big": 2147483647, "t": 2.5, "b": true,
        "s": "", "k": ["a", "b"], "c": "#ff000080", "m": {"n": 3}})");
    const DataEntryReader r(node, "e");
    EXPECT_EQ(r.Int("n"), -7);
    EXPECT_EQ(r.Int("big", 0), 2147483647);
    // The fallback 9 lies outside 0 to 5 and is still returned: the range applies to a value in
    // the file, not to the default.
    EXPECT_EQ(r.OptionalInt("missing", 9, 0, 5), 9);
    EXPECT_FLOAT_EQ(r.Seconds("t"), 2.5f);
    EXPECT_TRUE(r.OptionalBool("b", false));
    // An empty text that is present wins over the fallback. Text() would refuse it.
    EXPECT_EQ(r.OptionalText("s", "x"), "");
    EXPECT_EQ(r.OptionalText("missing", "x"), "x");
    EXPECT_EQ(r.Keys("k"), (std::vector<std::string>{"a", "b"}));
    const engine::Color c = r.Colour("c");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    // The last two digits are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6);
    // Reads the 3 inside m, not the -7 outside it, and shows that the upper bound is inclusive.
    EXPECT_EQ(r.Child("m").Int("n", 1, 3), 3);
}

TEST(DataFileReaderTest, AFileNeedsAnObjectWithANonEmptyList) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"a\": ", "f.json: not valid JSON"},
        {"[1]", "f.json: not an object"},
        {R"({"b": []})", "f.json: needs a \"a\" list"},
        {R"({"a": {}})", "f.json: needs a \"a\" list"},
        {R"({"a": []})", "f.json: the \"a\" list is empty"},
    };
    // The cases fail one step later each time: the syntax, an object at the top, a list under the
    // key, at least one entry in it. An object under the key counts as no list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            RequireDataList(ParseDataFile(c.text, "f.json"), "a", "f.json");
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
    // Plain numbers pass as entries, since this step looks at the list and not at what it holds.
    EXPECT_EQ(RequireDataList(ParseDataFile(R"({"a": [1, 2]})", "f"), "a", "f").size(), 2u);
}

}  // namespace

}  // namespace vantry
