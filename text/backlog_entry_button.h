#pragma once
#include <cstdint>

#include "text/backlog_button.h"

struct BacklogEntry;
class CString;

// One record on the backlog screen: its text in a framed band, highlighted
// while it has the focus; choosing it asks to jump back to the record's
// place (the system commands' backlog jump).
class CBackLog : public CBacklogButton {
public:
    // Stands on `bottom` at x.
    CBackLog(const BacklogEntry& record, int32_t px, int32_t bottom);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void SetPos(int32_t px, int32_t py) override;

    CString* Text() const;
    bool HasVoice() const { return hasVoice_ != 0; }
    int32_t Picture() const { return picture_; }
    // Where the record jumps back to: its snapshot and command count.
    int32_t SnapshotId() const { return snapshotId_; }
    int32_t CommandCounter() const { return commandCounter_; }

private:
    void CentreText();

    CObjectHandle text_;
    int32_t snapshotId_, commandCounter_;
    int32_t picture_;
    uint8_t hasVoice_ = 0;
};
