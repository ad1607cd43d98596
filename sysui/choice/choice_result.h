#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What both choices do with the player's answer: it goes into the main
// script's register A, into the replay log of the newest rewind snapshot
// (so that going back hands the script the same answer), or into the
// backlog as a line listing every choice with the taken one marked, which
// is also a place to go back to.

// The result the script reads once its choice wait is over.
void SetChoiceResult(int32_t result);
// Appended to the newest snapshot's replay log; nothing without a snapshot.
void LogChoiceResult(int32_t result);

// One choice of a backlog line and whether the player took it.
struct ChoiceLine {
    std::string_view text;
    bool taken = false;
};
// "【" title "】@n", then "＞" (taken) or "　" before each choice's text
// and "@n" after it.
std::string ChoiceBacklogText(std::string_view title, const std::vector<ChoiceLine>& choices);
// The line into the backlog, jumping to the snapshot pushed right after
// it, and that snapshot: the play as it stands with the answer given.
void RecordChoiceInBacklog(std::string_view text);

// The main script is waiting at its choice command, moved back onto that
// command's block by a callback of the object choice: it goes past the
// command again, so that it resumes after it. A script that no callback has
// moved back is past it already and stays where it is, so that its next
// command is not passed over.
void ResumeAfterChoiceCommand();
