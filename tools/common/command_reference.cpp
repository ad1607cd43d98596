/*
 * Writes the script command reference as Markdown tables and splices it into a guide.
 * CommandReferenceMarkdown goes through the families and looks up name and signature of each id;
 * ReplaceCommandReference puts the result between the two marker lines.
 */
#include "tools/common/command_reference.h"

#include <cstdint>
#include <string_view>

#include "script/command_signature.h"
#include "script/script_command.h"

namespace {

// The families, each a run of ids.
struct Family {
    int32_t first;
    int32_t last;
    const char* title;
};

// Both bounds are inclusive, and the runs follow one another without a gap from 0 to 414. An id
// outside them gets no row, so a new or moved command needs its range adjusted here.
constexpr Family kFamilies[] = {
    {0, 17, "The game, the clock and the switches"},
    {18, 29, "The player's menus and saves"},
    {30, 37, "Data tables, files and the desktop"},
    {38, 44, "Buffers"},
    {45, 56, "Texts, colours, the mouse and the cancel label"},
    {57, 62, "Jumps and calls"},
    {63, 69, "Events and their balloon"},
    {70, 81, "Variables and persistent flags"},
    {82, 94, "Messages, choices and message boxes"},
    {95, 104, "The information line, read marks, skip and auto"},
    {105, 116, "The event picture"},
    {117, 172, "Transitions"},
    {173, 219, "Screen-wide effects"},
    {220, 276, "Standing characters"},
    {277, 288, "Script objects: making and deleting"},
    {289, 343, "Script objects: channels, properties and waits"},
    {344, 355, "Script objects: questions"},
    {356, 369, "Object groups"},
    {370, 372, "Call objects"},
    {373, 384, "Music"},
    {385, 397, "Sound effects and the system sounds"},
    {398, 414, "Voices, looping voices and the system voice"},
};

// A dash keeps an empty table cell visible.
std::string Cell(std::string_view text) { return text.empty() ? "—" : std::string(text); }

}  // namespace

std::string CommandReferenceMarkdown() {
    std::string out;
    for (const Family& family : kFamilies) {
        // The blank lines around the heading and before the table separate them in Markdown; for
        // example "#### Buffers (38 to 44)" is followed by seven rows.
        out += "\n#### " + std::string(family.title) + " (" + std::to_string(family.first) + " to " +
               std::to_string(family.last) + ")\n\n";
        out += "| id | command | waits for | returns |\n|---|---|---|---|\n";
        for (int32_t id = family.first; id <= family.last; ++id) {
            const CommandSignature& s = ScriptCommandSignature(id);
            out += "| " + std::to_string(id) + " | `" + std::string(ScriptCommandName(id)) + "(" +
                   std::string(s.arguments) + ")` | " + Cell(s.waits) + " | " + Cell(s.result) + " |\n";
        }
    }
    return out + "\n";
}

// The document is changed only once both markers are found. The markers themselves stay, so the
// reference can be replaced again later.
bool ReplaceCommandReference(std::string& document) {
    // The newline is part of the search, so the marker has to end its line.
    const std::string begin = std::string(kCommandReferenceBegin) + "\n";
    const size_t start = document.find(begin);
    if (start == std::string::npos) return false;
    // Searching behind the first marker ignores an end marker that stands before it.
    const size_t end = document.find(kCommandReferenceEnd, start + begin.size());
    if (end == std::string::npos) return false;
    document.replace(start + begin.size(), end - start - begin.size(), CommandReferenceMarkdown());
    return true;
}
