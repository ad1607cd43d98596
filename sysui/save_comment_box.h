#pragma once

// The edit box in which the player types a save's comment over the save
// list: while it is open the game stands still and a click outside it ends
// the editing.
//
// Stand-in until the dialog framework and the save menu replace it: the box
// never opens.
inline bool IsSaveCommentBoxOpen() { return false; }
// Stores the box's text as the comment of the slot being edited.
inline void CommitSaveComment() {}
// Closes the box and drops its font.
inline void CloseSaveCommentBox() {}
