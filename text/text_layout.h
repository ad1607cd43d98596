#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/pixel32.h"
#include "graphics/rect.h"
#include "script/wait_state.h"
#include "text/char.h"

class CObject;
class CSurface;

// What the mark-up of one layout call asks of the game beyond the glyphs:
// the text block applies it (waits, faces and stands, voices).
struct TextLayoutEvents {
    std::optional<WaitState> wait;
    // "@t": the voice mark to wait for.
    std::optional<int32_t> voiceWaitMark;
    // "@h" (stands too) and "@H" (face only), in text order.
    struct FaceChange {
        std::string name;
        bool faceOnly = false;
    };
    std::vector<FaceChange> faceChanges;
    // "@v" in a voiced kind: start the block's voice, speaking for this
    // character (-1 after "@l").
    std::optional<int32_t> voiceCharacter;
};

// The layout of one text block: the mark-up parse into glyphs, their places
// on lines with word wrap, the Japanese line-breaking rules, bracket indent,
// ruby and centring, and the block surface the glyphs render into. The block
// object (CString) owns one and gives its position.
class CTextLayout {
public:
    // Position of the block and pen from `block`; sizes, speed and fade from
    // the kind's row and the player's settings, as the block sets them up.
    CTextLayout(CObject& block, int32_t kind, std::string_view text, int32_t width, Pixel32 colour,
                int32_t character);
    ~CTextLayout();
    CTextLayout(const CTextLayout&) = delete;
    CTextLayout& operator=(const CTextLayout&) = delete;

    // Parses from the parse position to the end of the text or a page or
    // voice wait; then sizes the block surface (except for the backlog).
    void Layout();
    void Append(std::string_view more);

    void AddGlyph(size_t position, size_t length, bool external);
    bool CheckWrap(size_t position, int32_t nextWidth);
    void JustifyLine();
    void NewLine();
    void CentreLines();
    bool HasRubyOnFirstLine() const;

    // Renders every glyph into the locked block surface and shows it; the
    // used size becomes the source rectangle. False without a surface.
    bool RenderAll();
    // A surface of the block's full size, every glyph given it.
    bool MakeSurface(bool keepContent);
    void ReleaseSurface();
    void SetSurfaceOfGlyphs();
    // The draw offsets and extra sizes of the current glyph style.
    void ReadStyle();
    // Moves every glyph, the pen and the lowest line by the difference.
    void MoveBy(int32_t dx, int32_t dy);

    bool AtEnd() const { return parsePosition >= text.size(); }
    TextLayoutEvents TakeEvents();

    CObject& block;
    std::vector<std::unique_ptr<CChar>> glyphs;
    CChar* lastGlyph = nullptr;
    std::string text;
    std::string plainText;
    std::string voiceName;
    std::shared_ptr<CSurface> surface;
    Rect sourceRect;
    Pixel32 colour;
    size_t parsePosition = 0;
    int32_t pitch = 0, lineSpacing = 0;
    int32_t lineIndex = 0;
    size_t centredCount = 0;
    int32_t width;
    int32_t penX, penY;
    int32_t lowestLineY;
    int32_t kind;
    int32_t speed = 32;
    int32_t fadeFrames = 1;
    int32_t voiceVolume = 100, voicePan = 0, voiceFrequency = 100;
    uint8_t centre = 0;
    int32_t character;
    int32_t plainLimit = 0;
    uint8_t voiceStarted = 0;
    uint8_t readInstant = 0;
    int32_t bracketDepth = 0;
    int32_t glyphBytes = 0;
    uint8_t justWrapped = 0;
    int32_t delay = 0;
    int32_t drawOffsetX = 0, drawOffsetY = 0;
    int32_t extraWidth = 0, extraHeight = 0;
    int32_t charWidth = 0, charHeight = 0;
    uint8_t hidden = 0;
    uint8_t rulesArmed = 0;
    uint8_t voiceWithoutCharacter = 0;
    uint8_t lineStart = 1;

private:
    // One mark-up code at the parse position ("@" and the letter after it);
    // false when the letter is no code. Sets `stop` for a page or voice wait.
    bool ParseCode(bool& stop);
    void ParseRuby();
    void BracketRule(std::string_view character);
    void AppendPlain(std::string_view character, bool external);
    CChar& MakeGlyph(std::string_view character, int32_t x, int32_t y, int32_t w, int32_t h, bool external);
    // The fixed-count decimal number at the parse position; false when the
    // text ends first (the parse position then goes to the end).
    bool Digits(size_t count, int32_t& value);
    // Letters, digits and "_" from the parse position on.
    std::string Name();
    int32_t WidthOfNext(size_t position) const;

    TextLayoutEvents events_;
};
