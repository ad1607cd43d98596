/*
 * Drives one text block from mark-up to removal. Layout and Append have layout_ lay out text, then
 * ApplyEvents carries out the waits and voices the mark-up raised. Typing draws the glyphs one by
 * one, while the shown and fading states draw the finished block surface, so code that leaves
 * typing calls RenderAll first. Continue completes or resumes the page; Close, Show and Hide start
 * fades that Update counts in fadeAlpha. The current voice and the main object's wait are shared
 * with the rest of the game.
 */
#include "text/string_object.h"

#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "audio/wave.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/object_manager.h"
#include "script/main_wait.h"
#include "script/sound_command_helpers.h"
#include "text/message_handles.h"
#include "text/text_kind.h"

namespace {

bool IsSpace(const CChar& g) { return g.text == " " || g.text == "\x81\x40"; }

// The same test as in CNameWindow::Draw, so the name goes undrawn along with its window. Without a
// message window the name is drawn.
bool AlternateFrameHidesName() {
    const CObject* window = g_messageHandles.window.Get();
    return window && window->number == 1 && g_settings[SettingId::AltWindowFrame] != 0 &&
           g_gameDef.NameInAltFrame == 0;
}

}  // namespace

// x and y are assigned inside the first argument because layout_ is built from this object before
// the constructor body runs, and it must already have its position.
CString::CString(int32_t kind, std::string_view text, int32_t px, int32_t py, int32_t width, Pixel32 colour,
                 int32_t character, const Rect* clip)
    : layout_((x = px, y = py, *this), kind, text, width, colour & 0xFFFFFF, character) {
    if (clip && clip->left != -1) {
        clip_ = *clip;
        hasClip_ = true;
    }
    state = 0;
    const TextKindParams& row = FindTextKindParams(kind);
    layer = row.layer;
    // Keeps the name one above its window in either placement: 103007 over 103006, or 103015 over
    // 103014.
    priority = row.priority == 103007 && g_gameDef.NameWindowOnTop != 0 ? 103015 : row.priority;
    // The alternate window frame has no name plate unless the game asks for
    // one: the name is laid out but not drawn.
    if (kind == TextKind::Name && AlternateFrameHidesName()) layout_.hidden = 1;

    Layout();
    if (SkipLevel != 0 && (kind & TextKindMask::Shown) != 0) {
        RenderAll();
        if (state != 8) state = 2;
        if (g_pMain && g_pMain->Wait == WaitState::ClickKeep) SetMainWait(WaitState::Run);
    } else if (layout_.delay == 0) {
        // With no typing delay the whole block is rendered now and fades in through state 3; any
        // other delay leaves state 0, which types.
        RenderAll();
        state = 3;
        fadeAlpha = 0;
    }
    // Text laid out later on the current line wraps without the look-ahead.
    layout_.rulesArmed = 0;
}

CString::~CString() = default;

void CString::Layout() {
    layout_.Layout();
    ApplyEvents();
}

void CString::Append(std::string_view more) {
    layout_.Append(more);
    ApplyEvents();
    if (state != 8) state = 0;
}

void CString::ApplyEvents() {
    TextLayoutEvents events = layout_.TakeEvents();
    if (events.wait) SetMainWait(*events.wait);
    // The speaker's voice switch decides, not the character the line is
    // spoken for ("@l").
    if (events.voiceCharacter && !IsCharacterMuted(layout_.character) && !SkipSilencesVoices()) {
        StartVoice(*events.voiceCharacter);
        if (g_soundHandles.voice) layout_.voiceStarted = 1;
    }
    // This comes last: StartVoiceWait looks for the voice started just above and saves the wait
    // set at the top, to be restored later.
    if (events.voiceWaitMark) StartVoiceWait(*events.voiceWaitMark);
}

// "@t": with a voice speaking, the page waits until it passes the mark and
// then goes back to the wait it had. Without one it waits for a click,
// unless this frame's input is being dropped: then it goes on by itself.
void CString::StartVoiceWait(int32_t mark) {
    if (!g_pMain) return;
    CMain& m = *g_pMain;
    if (g_soundHandles.voice || g_inputState.clearInputRequest != 0) {
        m.VoiceWaitMark = g_soundHandles.voice ? mark : 0;
        m.VoiceWaitSaved = m.Wait;
        m.SetWait(WaitState::Voice);
    } else {
        m.SetWait(WaitState::ClickInline);
    }
}

bool CString::PlayVoice() {
    if (layout_.voiceName.empty()) return false;
    StartVoice(layout_.voiceWithoutCharacter ? -1 : layout_.character);
    return true;
}

// The current voice fades out over 20 hundredths and lets go; the block's
// voice takes its place.
void CString::StartVoice(int32_t speaker) {
    if (auto* old = static_cast<CVoice*>(g_soundHandles.voice.Get())) old->FadeOut(20);
    g_soundHandles.voice.Reset();
    // Without an object manager the handle stays empty, so ApplyEvents does not mark the voice as
    // started.
    if (!g_pObjectManager) return;
    g_soundHandles.voice = g_pObjectManager->Add(
        new CVoice(layout_.voiceName, speaker, layout_.voiceVolume, layout_.voicePan, layout_.voiceFrequency));
}

void CString::RenderAll() { layout_.RenderAll(); }

void CString::Complete() {
    RenderAll();
    if (state != 8) state = 2;
}

void CString::UseWindowFade() {
    // The setting is read again for each fade, so a change by the player counts at once. Other
    // kinds, MessageAlt (4) among them, keep the layout's own frames.
    if ((layout_.kind & (TextKind::Message | TextKind::MessageRebuilt)) != 0) {
        layout_.fadeFrames = TextFadeFrames(g_settings[SettingId::WindowFadeSpeed]);
    }
}

void CString::Close() {
    // The fade draws the block surface, so glyphs not yet typed must be on it before the state
    // changes.
    RenderAll();
    const bool skipping = SkipLevel != 0 && (layout_.kind & TextKindMask::Shown) != 0 &&
                          !(g_pMain && g_pMain->Wait == WaitState::ClickKeep);
    if (skipping || state == 8) {
        Kill();
        return;
    }
    UseWindowFade();
    // fadeAlpha counts frames, not opacity: full strength is fadeFrames, which therefore has to be
    // settled first.
    fadeAlpha = layout_.fadeFrames;
    state = 6;
}

void CString::Show() {
    // Only a hidden, hiding or closing block goes on from here; a closing one turns to fading in
    // and so is not removed.
    if (state == 0 || state == 2 || state == 3 || state == 12) return;
    RenderAll();
    UseWindowFade();
    fadeAlpha = 0;
    state = 12;
}

void CString::Hide() {
    if (state == 8 || state == 9) return;
    RenderAll();
    UseWindowFade();
    fadeAlpha = layout_.fadeFrames;
    state = 9;
}

void CString::Refresh() {
    if (layout_.surface) layout_.surface->FillRect(0, 0, layout_.surface->GetWidth(), layout_.surface->GetHeight(), 0, DrawMode::Copy, 256);
    // The glyphs must lose their rendered mark, and the new style must be read, before RenderAll
    // fills the cleared surface again.
    for (auto& g : layout_.glyphs) g->MarkNotRendered();
    layout_.ReadStyle();
    RenderAll();
}

void CString::SetPos(int32_t px, int32_t py) {
    // The layout moves by the difference, so this is worked out before x and y are overwritten.
    const int32_t dx = px - x, dy = py - y;
    layout_.MoveBy(dx, dy);
    x = px;
    y = py;
}

void CString::Update() {
    switch (state) {
    case 0:
        for (auto& g : layout_.glyphs) g->Update();
        if (layout_.lastGlyph && layout_.lastGlyph->state == 2) {
            RenderAll();
            if (state != 8) state = 2;
        }
        break;
    case 3:
    case 12:
        if (++fadeAlpha >= layout_.fadeFrames) {
            fadeAlpha = layout_.fadeFrames;
            state = 2;
        }
        break;
    case 6:
        if (--fadeAlpha <= 0) {
            fadeAlpha = 0;
            Kill();
        }
        break;
    case 9:
        if (--fadeAlpha <= 0) {
            fadeAlpha = 0;
            state = 8;
        }
        break;
    default:
        break;
    }
    if (layout_.kind == TextKind::Backlog) UpdateBacklogSurface();
}

void CString::UpdateBacklogSurface() {
    // A backlog entry holds a surface only while some of it is on screen. Scrolled to y 600 on a
    // screen 600 high it gives the surface up; on its return a new one is made and every glyph
    // rendered again.
    const bool visible = layout_.penY + layout_.charHeight > 0 && y < g_gameDef.ScreenHeight;
    if (visible && !layout_.surface) {
        if (layout_.MakeSurface(false)) RenderAll();
    } else if (!visible && layout_.surface) {
        layout_.ReleaseSurface();
    }
}

void CString::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (layout_.hidden || !layout_.surface) return;
    Rect saved = target.GetClipRect();
    if (hasClip_) target.SetClipRect(&clip_);
    const int32_t dx = offsetX + layout_.drawOffsetX, dy = offsetY + layout_.drawOffsetY;
    switch (state) {
    case 0:
        // Glyphs carry their own screen positions, so they get the offsets alone; the block
        // surface below needs x and y added.
        for (auto& g : layout_.glyphs) g->Draw(target, dx, dy);
        break;
    case 2:
        layout_.surface->AlphaBlt(target, x + dx, y + dy, layout_.sourceRect, DrawMode::Copy, 256);
        break;
    case 3:
    case 6:
    case 9:
    case 12:
        // Frame 3 of a 6-frame fade gives 128 of 256; the max keeps a fade of 0 frames from
        // dividing by zero.
        layout_.surface->AlphaBlt(target, x + dx, y + dy, layout_.sourceRect, DrawMode::Blend,
                                  fadeAlpha * 256 / std::max(1, layout_.fadeFrames));
        break;
    default:
        break;
    }
    if (hasClip_) target.SetClipRect(&saved);
}

bool CString::Continue() {
    if (state == 0) {
        // The first input during typing only completes the text, unless the setting lets the same
        // input also advance.
        RenderAll();
        if (state != 8) state = 2;
        if (g_settings[SettingId::ClickAdvancesWhileTyping] == 0) return false;
    }
    if (g_pMain && g_pMain->Wait == WaitState::Voice) {
        // The voice catches up with the text: it jumps to the mark, in ms of
        // the voice as it plays at the player's voice speed.
        // (A mark of a script's voice wait may be anything: one not above 0
        // moves nothing, and no product wraps.)
        const auto speed = static_cast<uint64_t>(std::max(1, g_settings[SettingId::VoiceWait] + 10));
        const int32_t mark = g_pMain->VoiceWaitMark;
        auto* voice = static_cast<CVoice*>(g_soundHandles.voice.Get());
        CWave* wave = voice ? voice->Wave() : nullptr;
        if (wave && wave->IsPlaying() && mark > 0 &&
            uint64_t{wave->GetPositionMs()} * speed / 10 < static_cast<uint64_t>(mark) * 10) {
            // The mark is in hundredths of a second at speed 10. With the setting at 10, speed is
            // 20, so mark 200 lies at 200 * 100 / 20 = 1000 ms, and a voice already past that is
            // left alone.
            wave->SetPositionMs(
                static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(mark) * 100 / speed, UINT32_MAX)));
        }
        // The old wait goes back before Layout runs below, since the next stretch of text may set
        // a wait of its own that must stand.
        g_pMain->SetWait(g_pMain->VoiceWaitSaved);
    } else if (g_pMain && g_pMain->Wait == WaitState::ClickInline) {
        g_pMain->SetWait(WaitState::Click);
    }
    if (layout_.AtEnd()) return true;
    Layout();
    if (state != 8) state = 0;
    return false;
}

void CString::SetColour(Pixel32 colour) {
    // Nothing is rendered here, so pixels already on the block surface stay as they are.
    layout_.colour = colour & 0xFFFFFF;
    for (auto& g : layout_.glyphs) g->colour = colour & 0xFFFFFF;
}

void CString::SetHidden(bool hide) {
    layout_.hidden = hide ? 1 : 0;
    // The glyphs are flagged as well because DrawGlyphsTo does not look at the block's flag.
    for (auto& g : layout_.glyphs) g->hidden = hide ? 1 : 0;
}

void CString::GetEndPos(int32_t& outX, int32_t& outY) const {
    if (layout_.glyphs.empty()) {
        outX = x;
        outY = y;
        return;
    }
    outX = layout_.glyphs.back()->x;
    outY = layout_.glyphs.back()->y;
}

int32_t CString::GetShownLine() const {
    for (const auto& g : layout_.glyphs) {
        // The first glyph not yet rendered marks the line being typed; once all are rendered the
        // last glyph's line counts, and an empty block gives 0.
        if (!g->rendered) return g->line;
    }
    return layout_.glyphs.empty() ? 0 : layout_.glyphs.back()->line;
}

// The bottom of the line's first glyph that is not a space, or -1 if it holds only spaces. A line
// without glyphs gives the bottom of the line the pen is on.
int32_t CString::GetLineBottom(int32_t line) const {
    bool any = false;
    for (const auto& g : layout_.glyphs) {
        if (g->line != line) continue;
        any = true;
        if (!IsSpace(*g)) return g->y + g->height;
    }
    return any ? -1 : layout_.charHeight + layout_.penY;
}

// Measured from the block's top, not the screen's: lowest line at 300, character height 24 and y
// 250 give 74.
int32_t CString::GetTextBottom() const { return layout_.charHeight + layout_.lowestLineY - y; }

void CString::DrawGlyphsTo(CSurface& target, int32_t px, int32_t py) {
    for (auto& g : layout_.glyphs) g->DrawTo(target, px + layout_.drawOffsetX, py + layout_.drawOffsetY);
}
