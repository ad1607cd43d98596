#pragma once
#include <cstdint>

#include "sysui/button.h"

struct BacklogEntry;
class CString;

// One record on the backlog screen: its text in a framed band, highlighted
// while it has the focus; choosing it jumps back to the record's place.
class CBackLog : public CButton {
public:
    static constexpr int32_t kKind = 0x8000;  // ButtonKind::BacklogJump

    // Stands on `bottom` at x.
    CBackLog(const BacklogEntry& record, int32_t px, int32_t bottom);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void SetFocus(bool gained) override;
    void SetPos(int32_t px, int32_t py) override;
    bool HitTest(int32_t px, int32_t py) override;
    // The jump back to the record's place.
    void Activate() override;

    CString* Text() const;
    bool HasVoice() const { return hasVoice_ != 0; }
    int32_t Picture() const { return picture_; }
    int32_t SnapshotId() const { return snapshotId_; }

    // Frames of the fades and of the highlight.
    static int32_t FadeFrames();

private:
    void CentreText();

    CObjectHandle text_;
    CCounter focusCounter_;
    uint8_t focused_ = 0;
    int32_t snapshotId_, commandCounter_;
    int32_t picture_;
    uint8_t hasVoice_ = 0;
};
