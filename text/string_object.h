#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/pixel32.h"
#include "graphics/rect.h"
#include "scene/object.h"
#include "text/text_layout.h"

class CSurface;

// A block of laid-out text on screen: the message, names, choices, backlog
// entries, balloons, labels. It parses its mark-up into glyphs once
// (CTextLayout), types them out glyph by glyph or fades in whole, and draws
// from one shared block surface. The UI state: 0 typing, 2 shown, 3 fading
// in after creation, 12 fading in from hidden, 6 fading out before removal,
// 9 fading to hidden, 8 hidden.
class CString : public CObject {
public:
    // clip: left, top, right, bottom, or null for none. The creator hands
    // the block to the object manager.
    CString(int32_t kind, std::string_view text, int32_t x, int32_t y, int32_t width, Pixel32 colour,
            int32_t character, const Rect* clip);
    ~CString() override;

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Close() override;
    void Show() override;
    void Hide() override;
    // Renders every glyph again in the current glyph style.
    void Refresh() override;
    void SetPos(int32_t px, int32_t py) override;

    void Layout();
    void Append(std::string_view more);
    void RenderAll();
    void Complete();
    // One advance input on the message: true when the page is used up.
    bool Continue();
    // Starts the block's "@v" voice again as the current voice (the backlog's
    // replay), fading out the one before; false for a block without a voice.
    bool PlayVoice();
    void SetColour(Pixel32 colour);
    void SetHidden(bool hide);
    bool IsSettled() const { return state != 0 && state != 3; }
    void GetEndPos(int32_t& outX, int32_t& outY) const;
    int32_t GetShownLine() const;
    int32_t GetLineBottom(int32_t line) const;
    int32_t GetTextBottom() const;
    void DrawGlyphsTo(CSurface& target, int32_t px, int32_t py);

    CTextLayout& GetLayout() { return layout_; }
    const CTextLayout& GetLayout() const { return layout_; }

private:
    // The waits the mark-up asked for, on the main game object.
    void ApplyEvents();
    // max(1, window fade) for the message kinds, before a block fade.
    void UseWindowFade();
    void StartVoice(int32_t speaker);
    void StartVoiceWait(int32_t mark);
    void UpdateBacklogSurface();

    CTextLayout layout_;
    Rect clip_;
    bool hasClip_ = false;
};
