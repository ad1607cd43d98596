#pragma once
#include <cstdint>
#include <vector>

#include "scene/object.h"

// The backlog screen: one entry per record, newest at the bottom of the
// screen, with a voice button beside the records that have a speaker
// picture or a voice. Scrolling moves them all; position 0 brings the oldest
// entry's top to the top of the screen.
class CBackLogManager : public CObject {
public:
    CBackLogManager();

    void Update() override;
    void Close() override;

    // The scroll bar's position: between 0 and the content height less the
    // screen, clamped.
    void ScrollTo(int32_t position);
    int32_t ScrollPosition() const { return scroll_; }
    int32_t ContentHeight() const { return contentHeight_; }
    const std::vector<CObjectHandle>& Entries() const { return entries_; }
    const std::vector<CObjectHandle>& VoiceButtons() const { return voices_; }

private:
    std::vector<CObjectHandle> entries_;  // newest first
    std::vector<CObjectHandle> voices_;
    CObjectHandle voiceAtOpening_;
    int32_t top_ = 0;
    int32_t contentHeight_ = 0;
    int32_t scroll_ = 0;
};

// The backlog screen's object while it is open.
inline CObjectHandle BackLogManagerHandle;
// Opens the screen over the records, unless it is open or there are none.
void OpenBacklogScreen();
void CloseBacklogScreen();
