/*
 * Puts a note sign and a title on the screen as two text children of one banner object. The
 * constructor works out where they stand from the title's length, and Update moves them each frame
 * by a decelerating counter, hops the note and counts the frames. ShowBGMName keeps the banner's
 * handle in g_systemUi, which is how CloseBGMName finds it again.
 */
#include "sysui/overlays/bgm_name.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/text_size_table.h"
#include "core/user_settings.h"
#include "platform/text_encoding.h"
#include "scene/object_manager.h"
#include "sysui/system_ui.h"
#include "text/string_object.h"
#include "text/text_kind.h"

namespace {

constexpr size_t kTextColour = 20;
constexpr int32_t kSizeRow = 11;
constexpr int32_t kTop = 4;

// max(1, (32 - menu fade speed) x 8 / 16), as the information line opens.
int32_t SlideSteps() {
    // A speed of 0 gives 16 steps and 30 gives 1; from 31 on the quotient is 0 or negative and is
    // raised to 1.
    const int64_t n = (int64_t{32} - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16;
    return static_cast<int32_t>(std::clamp<int64_t>(n, 1, std::numeric_limits<int32_t>::max()));
}

// The note's hops, by half the frame count: down a pixel on these...
bool HopsDown(int32_t half) {
    // Each half value lasts two frames, so the six values here and the six in HopsUp move the note
    // 12 pixels each way and it ends at kTop.
    return half == 16 || half == 17 || half == 23 || half == 26 || half == 27 || half == 33;
}
// ...and up a pixel on these.
bool HopsUp(int32_t half) { return (half >= 19 && half <= 21) || (half >= 29 && half <= 31); }

}  // namespace

CBGMName::CBGMName(int32_t bgmNumber, bool selfClose) : selfClose_(selfClose) {
    number = bgmNumber;
    uiCounter.InitDecelerate(SlideSteps(), 0, kSlide);
    // Starting at the last frame keeps a banner that does not close itself out of the hop range.
    if (!selfClose_) frame_ = kFrames;
    const std::string title = bgmNumber >= 0 && static_cast<size_t>(bgmNumber) < BGMTable.size()
                                  ? BGMTable[static_cast<size_t>(bgmNumber)].title
                                  : std::string();
    if (title.empty() || !g_pObjectManager) return;
    // The length is in bytes at half a character's width each: 10 bytes at a width of 24 make 120
    // pixels.
    const int64_t textWidth = int64_t{TextSizeAt(kSizeRow).charWidth} * static_cast<int64_t>(title.size()) / 2;
    // The upper bound leaves 64 pixels of headroom for the slide and the title's offset that
    // Update adds.
    left_ = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{g_gameDef.ScreenWidth} - textWidth - g_gameDef.EdgeBandSize - 56, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max() - 2 * kSlide));
    noteY_ = kTop;
    const auto colour = static_cast<Pixel32>(UIColors[kTextColour]);
    const int32_t width = g_gameDef.ScreenWidth;
    title_ = g_pObjectManager->AddChild(
        this, new CString(TextKind::Info, title, left_ + 16, kTop + 1, width, colour, -1, nullptr));
    note_ = g_pObjectManager->AddChild(
        this, new CString(TextKind::Info, platform::Utf8ToCp932("♪"), left_, kTop, width, colour, -1, nullptr));
}

void CBGMName::Update() {
    uiCounter.Next();
    const int32_t v = uiCounter.GetValue();
    if (CObject* title = title_.Get()) title->SetPos(left_ + v + 18, kTop);
    if (HopsDown(frame_ / 2)) ++noteY_;
    if (HopsUp(frame_ / 2)) --noteY_;
    if (CObject* note = note_.Get()) note->SetPos(left_ + v, noteY_);
    if (frame_ < kFrames) ++frame_;
    if (frame_ >= kFrames && selfClose_) Close();
}

void CBGMName::Close() {
    for (CObjectHandle* text : {&title_, &note_}) {
        if (CObject* o = text->Get()) o->Close();
    }
    Kill();
}

void ShowBGMName(int32_t bgmNumber) {
    // Closing comes before the setting is tested, so the old banner goes even when no new one may
    // open.
    CloseBGMName();
    if (g_settings[SettingId::BGMNameBanner] == 0 || !g_pObjectManager) return;
    g_systemUi.BGMNameHandle = g_pObjectManager->Add(new CBGMName(bgmNumber, true));
}

void CloseBGMName() {
    if (CObject* banner = g_systemUi.BGMNameHandle.Get()) banner->Close();
    g_systemUi.BGMNameHandle.Reset();
}
