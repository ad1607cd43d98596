#include "sysui/system_ui.h"

// Stand-ins until the dialog framework and the save menu replace them: the
// box never opens.
bool IsSaveCommentBoxOpen() { return false; }
void CommitSaveComment() {}
void CloseSaveCommentBox() {}
