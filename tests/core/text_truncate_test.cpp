/*
 * Runs TruncateText over a table of code page 932 strings and column limits. Plain single bytes
 * take one column; double-byte characters and four-byte external characters starting with @g take
 * two, and one that does not fit whole ends the text.
 */
#include "core/text_truncate.h"

#include <gtest/gtest.h>

namespace {

TEST(TruncateText, CutsAtColumnsWithoutSplittingCharacters) {
    // "あ" and "い" in code page 932.
    const std::string aa = "\x82\xA0";
    const std::string ii = "\x82\xA2";
    struct Row {
        const char* name;
        std::string text;
        int32_t columns;
        bool substitute;
        std::string expected;
    };
    // With limit 3, "ab" leaves one column, too few for the next character, so it stays unused.
    // Substitution turns the external character into 0x81 0x40, the double-byte space.
    const Row rows[] = {
        {"letters and one double-byte character fit", "ab" + aa + ii, 4, false, "ab" + aa},
        {"a double-byte character needs two columns", "ab" + aa + ii, 3, false, "ab"},
        {"everything fits", "ab" + aa + ii, 6, false, "ab" + aa + ii},
        {"empty text", "", 10, false, ""},
        {"no columns", "abc", 0, false, ""},
        {"external character substituted", "@g\x01\x02", 2, true, "\x81\x40"},
        {"external character kept", std::string("@g\x01\x02z", 5), 3, false, std::string("@g\x01\x02z", 5)},
        {"external character does not fit", "a@g12", 2, false, "a"},
        {"external character cut short keeps what is there", "@g1", 2, false, "@g1"},
        {"lead byte at the end", "a\x82", 3, false, "a\x82"},
        {"@ alone is one column", "@a", 2, false, "@a"},
        {"the smallest limit takes nothing", aa + "a", INT32_MIN, false, ""},
    };
    for (const Row& row : rows) {
        // The old contents must be replaced, even by an empty result.
        std::string out = "junk";
        TruncateText(out, row.text, row.columns, row.substitute);
        EXPECT_EQ(out, row.expected) << row.name;
    }
}

}  // namespace
