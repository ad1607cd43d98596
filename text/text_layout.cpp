/*
 * Turns text with "@" mark-up into placed glyphs and the surface they are drawn on. Layout walks
 * the text from parsePosition, gives "@" codes to ParseCode and other characters to AddGlyph,
 * which places a glyph at the pen, moves the pen on and lets CheckWrap decide whether the line
 * ends there. Pen, delay and cell size are shared state, so a size or speed code acts on the
 * glyphs after it. The constructor parses nothing, and RenderAll fails until a surface has been
 * made. A page or voice wait ends a Layout call; the next call resumes behind it.
 */
#include "text/text_layout.h"

#include <algorithm>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "platform/text_encoding.h"
#include "script/game_state.h"
#include "text/kinsoku.h"
#include "text/text_kind.h"
#include "core/text_size_table.h"

namespace {

// The cast matters where char is signed: lead bytes lie above 0x7F and would arrive negative.
bool IsLead(char c) { return platform::IsCp932LeadByte(static_cast<uint8_t>(c)); }

constexpr std::string_view kFullStop = "\x81\x42", kComma = "\x81\x41", kEllipsis = "\x81\x63";

int32_t Setting(int32_t id) { return g_settings[static_cast<size_t>(id)]; }

}  // namespace

CTextLayout::CTextLayout(CObject& block, int32_t kind, std::string_view text, int32_t width,
                         Pixel32 colour, int32_t character)
    : block(block),
      text(text),
      colour(colour),
      width(width),
      penX(block.x),
      penY(block.y),
      lowestLineY(block.y),
      kind(kind),
      character(character) {
    voiceVolume = g_gameState.VoiceVolume;
    // A limit in bytes, not characters; AppendPlain drops what goes beyond it.
    plainLimit = g_gameDef.SaveTextLength * 100;
    rulesArmed = g_gameDef.Kinsoku != 0;
    ReadStyle();
    plainText.reserve(text.size());

    const TextKindParams& row = FindTextKindParams(kind);
    const TextSizeRow size = TextSizeAt(row.sizeRow);
    charWidth = size.charWidth;
    charHeight = size.charHeight;
    pitch = size.pitch;
    lineSpacing = size.lineSpacing;
    // Two marker values in the row select a player setting; any other value is a frame count,
    // raised to at least 1.
    fadeFrames = row.fade == kFadeOfWindowSpeed ? TextFadeFrames(Setting(SettingId::WindowFadeSpeed))
                 : row.fade == kFadeOfMenuSpeed ? TextFadeFrames(Setting(SettingId::MenuFadeSpeed))
                                                : std::max(1, row.fade);
    centre = row.centring == 2 ||
             (row.centring == 1 && g_gameState.MessageWindowKind < 0 && g_gameState.MessageLayout.Width < 0);
    // A speed in the kind's row wins over the player's settings. Delays are built from 32 - speed,
    // so 32 shows the text at once.
    if (row.speed >= 0) {
        speed = row.speed;
    } else if (Setting(SettingId::ReadTextInstant) != 0 && g_pMain && g_pMain->IsLineRead()) {
        speed = 32;
        // Also makes ParseCode ignore the pacing codes "@f", "@m" and "@w".
        readInstant = 1;
    } else {
        speed = std::clamp(Setting(SettingId::TextSpeed), 0, 32);
    }
    // Room for ruby above the first line.
    if ((kind & TextKindMask::MessageKinds) != 0 || (kind == TextKind::Backlog && HasRubyOnFirstLine())) {
        penY += g_gameDef.MessageTextBox[3];
    }
}

CTextLayout::~CTextLayout() = default;

// Bold and shadow widen a glyph on one side, the outline on both, so drawing starts outline pixels
// up and left. Bold 1, outline 2 and shadow 3 give offsets of -2, extra width 1 + 4 + 3 = 8 and
// extra height 4 + 3 = 7.
void CTextLayout::ReadStyle() {
    const int32_t bold = Setting(SettingId::FontOptions + 1);
    const int32_t outline = std::clamp(Setting(SettingId::FontOptions + 2), 0, 16);
    const int32_t shadow = std::clamp(Setting(SettingId::FontOptions + 3), 0, 16);
    drawOffsetX = drawOffsetY = -outline;
    extraWidth = std::clamp(bold, 0, 2) + 2 * outline + shadow;
    extraHeight = 2 * outline + shadow;
}

TextLayoutEvents CTextLayout::TakeEvents() {
    TextLayoutEvents out = std::move(events_);
    // A moved-from optional still holds a value, so without this reset the same wait or voice
    // would be handed out again.
    events_ = TextLayoutEvents{};
    return out;
}

// Looks for "@r" before the first "@n"; automatic line breaks are not considered. Going character
// by character matters because "@" (0x40) is also a valid CP932 trail byte.
bool CTextLayout::HasRubyOnFirstLine() const {
    for (size_t i = 0; i + 1 < text.size(); i += platform::Cp932CharLength(text, i)) {
        if (text[i] != '@') continue;
        if (text[i + 1] == 'n') return false;
        if (text[i + 1] == 'r') return true;
        ++i;  // the letter after "@" is no character of its own
    }
    return false;
}

void CTextLayout::Append(std::string_view more) {
    text.append(more);
    Layout();
}

void CTextLayout::Layout() {
    // Delays count from the start of this call, so text after a wait begins typing at 0 again.
    delay = 0;
    glyphBytes = 0;
    bool stop = false;
    while (!stop && parsePosition < text.size()) {
        // When ParseCode refuses, the "@" falls through and is laid out as an ordinary character.
        if (text[parsePosition] == '@' && ParseCode(stop)) continue;
        const size_t length = platform::Cp932CharLength(text, parsePosition);
        AddGlyph(parsePosition, length, false);
        parsePosition += length;
    }
    // The extent is known only after parsing. What was drawn before is copied over, so appended
    // text does not wipe it.
    if (kind != TextKind::Backlog) MakeSurface(true);
    // NewLine centres the lines it ends; the last line has none after it.
    if (centre) CentreLines();
}

int32_t CTextLayout::WidthOfNext(size_t position) const {
    return position < text.size() && IsLead(text[position]) ? charWidth : charWidth / 2;
}

// The weights 999, 1 and 100 keep a running sum, and NewLine indents while it is positive. Openers
// count only at the block's left edge, closers anywhere. A line starting with 「 gives 999; a 』
// whose opener stood mid-line leaves 998, so the indent holds until 」.
void CTextLayout::BracketRule(std::string_view c) {
    if ((kind & TextKindMask::Rules) == 0 || g_gameDef.BracketIndent == 0) return;
    if (penX == block.x) {
        if (c == "\x81\x75") bracketDepth += 999;        // 「
        else if (c == "\x81\x77") bracketDepth += 1;     // 『
        else if (c == "\x81\x69") bracketDepth += 100;   // （
    }
    if (c == "\x81\x76") bracketDepth -= 999;            // 」
    else if (c == "\x81\x78") bracketDepth -= 1;         // 』
    else if (c == "\x81\x6A") bracketDepth -= 100;       // ）
}

// A two-byte character needs room for both bytes: with a limit of 100 it still fits at size 98 but
// is dropped at 99, never cut in half. The "@g" marker raises the limit by its own 2 bytes, so it
// takes no room from the text.
void CTextLayout::AppendPlain(std::string_view c, bool external) {
    if (c.size() == 1) {
        if (static_cast<int32_t>(plainText.size()) < plainLimit) plainText.append(c);
        return;
    }
    if (static_cast<int32_t>(plainText.size()) < plainLimit - 1) {
        if (external) {
            plainText.append("@g");
            plainLimit += 2;
        }
        plainText.append(c);
    }
}

// The glyph gets the previous one as its link. Raw pointers stay valid when the vector grows,
// since the glyphs are held by unique_ptr. The surface may still be null here; MakeSurface hands
// it out later.
CChar& CTextLayout::MakeGlyph(std::string_view c, int32_t x, int32_t y, int32_t w, int32_t h, bool external) {
    auto glyph = std::make_unique<CChar>(&block, lastGlyph, kind, c, x, y, w, h, colour, delay, fadeFrames,
                                         lineIndex, external, hidden != 0);
    glyph->SetSurface(surface);
    lastGlyph = glyph.get();
    glyphs.push_back(std::move(glyph));
    return *lastGlyph;
}

void CTextLayout::AddGlyph(size_t position, size_t length, bool external) {
    const std::string_view c = std::string_view(text).substr(position, length);
    // Must come before the pen moves, as the rule compares penX with the block's left edge.
    BracketRule(c);
    MakeGlyph(c, penX, penY, charWidth, charHeight, external);
    const size_t next = position + length;
    if (length == 1 && !external) {
        AppendPlain(c, false);
        penX += charWidth / 2 + pitch;
        // Remembered so that an "@n" right after an automatic break adds no empty line.
        justWrapped = CheckWrap(position, WidthOfNext(next));
        delay += (32 - speed) / 2;
    } else {
        AppendPlain(c, external);
        penX += charWidth + pitch;
        justWrapped = CheckWrap(position, WidthOfNext(next));
        const bool pause = Setting(SettingId::PunctuationPause) != 0 &&
                           (c == kFullStop || c == kComma || c == kEllipsis);
        // At speed 20 a full-width glyph adds 12, a half-width one 6, and a pausing mark 48.
        delay += pause ? (32 - speed) * 4 : 32 - speed;
    }
    glyphBytes += 2;
    lineStart = 0;
}

// Runs after the pen has passed the glyph at position; nextWidth is the space the following
// character needs. Breaks when that does not fit, or earlier when each later break point would
// violate the line-breaking rules. A width of 0 or less means no wrapping.
bool CTextLayout::CheckWrap(size_t position, int32_t nextWidth) {
    lowestLineY = std::max(lowestLineY, penY);
    if (width <= 0) return false;
    const int32_t used = penX - block.x + nextWidth;
    if (used > width) {
        NewLine();
        return true;
    }
    const int32_t step = charWidth + pitch;
    if ((kind & TextKindMask::Rules) == 0 || !rulesArmed || step <= 0) return false;
    // How many more full cells fit after the next character. With width 240, cell 24, no pitch and
    // 8 glyphs placed, used is 216 and room is 1. The step check above keeps this from dividing by
    // zero.
    const int32_t room = (width - used) / step;
    if (room > 3 || text.size() - position <= static_cast<size_t>(2 * room + 4)) return false;
    // The characters from the glyph just placed on, one step each.
    std::vector<size_t> steps;
    for (size_t at = position; steps.size() < static_cast<size_t>(room) + 3 && at < text.size();
         at += platform::Cp932CharLength(text, at)) {
        steps.push_back(at);
    }
    auto at = [&](size_t k) {
        return k < steps.size() ? std::string_view(text).substr(steps[k]) : std::string_view{};
    };
    // Tries the later break points, last one first. For k, at(k + 1) would end the line and at(k +
    // 2) begin the next, so class 1 may not begin a line and class 2 may not end one. One
    // acceptable point is enough to wait; if all fail, the line ends here and is stretched.
    for (int32_t k = room; k >= 0; --k) {
        const auto uk = static_cast<size_t>(k);
        const bool code = !at(uk).empty() && at(uk)[0] == '@';
        const bool fails = !code && (KinsokuClass(at(uk + 2)) == 1 || KinsokuClass(at(uk + 1)) == 2);
        if (!fails) return false;
    }
    JustifyLine();
    NewLine();
    return true;
}

// Scales the glyph offsets so the line fills the width: with 216 used of 240, an offset of 108
// becomes 120. Has to run before NewLine, which changes lineIndex and the pen.
void CTextLayout::JustifyLine() {
    const int32_t used = penX - block.x;
    // A line with nothing on it (ruby wider than the line at its start) has
    // nothing to stretch.
    if (used <= 0 || width <= 0) return;
    for (auto& g : glyphs) {
        if (g->line == lineIndex) g->x = block.x + static_cast<int32_t>(int64_t{g->x - block.x} * width / used);
    }
}

void CTextLayout::NewLine() {
    lineStart = 1;
    // Before the pen is reset, because centring also shifts penX.
    if (centre) CentreLines();
    penX = block.x + (bracketDepth > 0 ? charWidth + pitch : 0);
    ++lineIndex;
    penY += charHeight + lineSpacing;
    rulesArmed = g_gameDef.Kinsoku != 0;
}

// Centres the glyphs added since the last call; centredCount keeps finished lines from being
// shifted twice. With width 240, cell 24, first glyph at 0 and last at 96, the offset is (240 - 24
// - 96) / 2 = 60.
void CTextLayout::CentreLines() {
    if (glyphs.size() <= centredCount) return;
    const int32_t offset = (width + glyphs[centredCount]->x - charWidth - glyphs.back()->x) / 2;
    for (size_t i = centredCount; i < glyphs.size(); ++i) glyphs[i]->x += offset;
    penX += offset;
    centredCount = glyphs.size();
}

void CTextLayout::SetSurfaceOfGlyphs() {
    for (auto& g : glyphs) g->SetSurface(surface);
}

bool CTextLayout::MakeSurface(bool keepContent) {
    // A block without a width is as wide as its longest line.
    int32_t used = width;
    for (const auto& g : glyphs) used = std::max(used, g->x - block.x + g->width);
    const int32_t w = extraWidth + used + 16;
    const int32_t h = penY + charHeight - block.y + extraHeight + 16;
    std::shared_ptr<CSurface> fresh = CreateSharedSurface(std::max(1, w), std::max(1, h), SurfaceKind::Texture);
    // On failure the old surface and the glyphs' links to it stay as they were.
    if (!fresh) return false;
    fresh->Clear(0);
    if (keepContent && surface) surface->BltWhole(*fresh, 0, 0, DrawMode::Copy, 256);
    surface = std::move(fresh);
    SetSurfaceOfGlyphs();
    return true;
}

// The glyphs keep their places but count as not rendered, since their pixels went with the
// surface. RenderAll returns false until MakeSurface has run again.
void CTextLayout::ReleaseSurface() {
    surface.reset();
    for (auto& g : glyphs) {
        g->SetSurface(nullptr);
        g->MarkNotRendered();
    }
}

bool CTextLayout::RenderAll() {
    if (!surface || !surface->Lock()) return false;
    int32_t right = 0, bottom = 0;
    for (auto& g : glyphs) {
        g->Rasterize();
        g->ShowNow();
        // glyphRect is read after Rasterize; the largest right and bottom edges become the block's
        // size, 0 by 0 without glyphs.
        right = std::max(right, g->glyphRect.right);
        bottom = std::max(bottom, g->glyphRect.bottom);
    }
    surface->Unlock();
    block.width = right;
    block.height = bottom;
    sourceRect = Rect{0, 0, right, bottom};
    return true;
}

// The block's own position is not changed here. Wrapping measures the pen from block.x, so the
// block has to move by the same amount.
void CTextLayout::MoveBy(int32_t dx, int32_t dy) {
    for (auto& g : glyphs) {
        g->x += dx;
        g->y += dy;
    }
    penX += dx;
    penY += dy;
    lowestLineY += dy;
}
