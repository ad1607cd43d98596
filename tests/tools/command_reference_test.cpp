/*
 * Keeps the command reference printed in docs/AUTHORING.md equal to the one generated from the
 * script command table. The first test regenerates the reference inside a copy of the guide and
 * compares the two; the others check the generated rows and the handling of documents without
 * proper marker lines.
 */
#include "tools/common/command_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "script/script_command.h"

namespace {

std::string Guide() {
    std::ifstream in(std::string(VEMRA_SOURCE_DIR) + "/docs/AUTHORING.md", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The guide's reference is the one the command table makes, so the guide
// cannot tell an author anything the assembler does not check.
TEST(CommandReference, TheGuideShowsTheReferenceOfTheCommandTable) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty()) << "docs/AUTHORING.md";
    std::string remade = guide;
    ASSERT_TRUE(ReplaceCommandReference(remade)) << "docs/AUTHORING.md lost the lines around its command reference";
    // Compared as a bool so that a failure prints the hint and not two whole documents.
    EXPECT_TRUE(remade == guide)
        << "docs/AUTHORING.md's command reference is not the command table's; remake it with\n"
           "  build/release/tools/vemra-script reference --into docs/AUTHORING.md";
}

TEST(CommandReference, EveryCommandHasOneRowInIdOrder) {
    const std::string reference = CommandReferenceMarkdown();
    size_t at = 0;
    for (int32_t id = 0; id < kScriptCommandCount; ++id) {
        const std::string row = "| " + std::to_string(id) + " | `" + std::string(ScriptCommandName(id)) + "(";
        // Searching on from the previous row enforces the id order; the search after the hit rules
        // out a second row.
        const size_t found = reference.find(row, at);
        ASSERT_NE(found, std::string::npos) << row;
        EXPECT_EQ(reference.find(row, found + 1), std::string::npos) << row;
        at = found;
    }
}

TEST(CommandReference, ADocumentWithoutTheLinesIsLeftAlone) {
    // The second document has both markers but the end before the begin, which counts as having
    // none.
    for (std::string document : {std::string("no reference here\n"),
                                 std::string(kCommandReferenceEnd) + "\n" + kCommandReferenceBegin + "\n"}) {
        const std::string before = document;
        EXPECT_FALSE(ReplaceCommandReference(document));
        EXPECT_EQ(document, before);
    }
}

}  // namespace
