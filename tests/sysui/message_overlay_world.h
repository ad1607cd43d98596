#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice_world.h"
#include "core/file.h"
#include "core/random_seed.h"
#include "script/script_op.h"
#include "sysui/overlays/mascot.h"
#include "text/message_display.h"
#include "text/message_window.h"
#include "text/string_object.h"
#include "text/text_kind.h"

// The choice world with a system sheet of the marks around the message
// window instead, solid cells whose origin is their top-left unless said:
//   row 0  the click-wait icon of a new line, two frames (red, then dark red)
//   row 1  the click-wait icon of a read line (green, 8 x 8)
//   row 2  the read mark (blue, 6 x 6)
//   row 3  the page-wait mark (yellow, 4 x 4, its origin at its bottom-left)
//   row 4  a gauge's frame (grey, 40 x 6)
//   row 5  a gauge's bar (white, 40 x 6; it fills from x 4 to 36)
//   row 6  the message window's back (200 x 50, dark blue)
//   row 7  a bar whose hit rectangle has no width
// The window stands at (20, 100); the icon inside it at (150, 30), the read
// mark at (4, 4). The mascots' sprite set "mascot.spm" has three rows of one
// cell each, 20 x 30 with the origin under the feet: idle (rose), blink
// (3 ticks, purple), clicked (orange); MascotTable has two rows of it and a
// third whose set does not exist. They stand between 30 and 190 (10 from the
// window's left end, 30 short of its right), their feet at y 105.
class MessageOverlayWorld : public ChoiceWorld {
protected:
    static constexpr Pixel32 kUnread = 0xFFC00000, kUnread2 = 0xFF600000, kRead = 0xFF00C000;
    static constexpr Pixel32 kReadMark = 0xFF0000C0, kPageWait = 0xFFC0C000;
    static constexpr Pixel32 kGaugeFrame = 0xFF808080, kGaugeBar = 0xFFFFFFFF, kWindowBack = 0xFF102040;
    static constexpr Pixel32 kIdle = 0xFFC08080, kBlinking = 0xFF8000C0, kClicked = 0xFFFF8000;
    static constexpr int32_t kWindowX = 20, kWindowY = 100;
    static constexpr int32_t kStandY = kWindowY + 5;

    void SetUp() override {
        ChoiceWorld::SetUp();
        if (HasFatalFailure()) return;
        struct Cell {
            Pixel32 colour;
            int32_t w, h;
            int32_t left, top;  // of the cell against the origin
            Rect hit;
        };
        const Cell cells[] = {
            {kUnread, 8, 8, 0, 0, {0, 0, 8, 8}},     {kUnread2, 8, 8, 0, 0, {0, 0, 8, 8}},
            {kRead, 8, 8, 0, 0, {0, 0, 8, 8}},       {kReadMark, 6, 6, 0, 0, {0, 0, 6, 6}},
            {kPageWait, 4, 4, 0, -4, {0, -4, 4, 0}}, {kGaugeFrame, 40, 6, 0, 0, {0, 0, 40, 6}},
            {kGaugeBar, 40, 6, 0, 0, {4, 0, 36, 6}}, {kWindowBack, 200, 50, 0, 0, {0, 0, 200, 50}},
            {kGaugeBar, 40, 6, 0, 0, {10, 0, 10, 6}},
        };
        // Rows by the patterns they show, in order.
        const std::vector<std::vector<int32_t>> rows = {{0, 1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}};
        WriteSheet("overlay.spm", "overlay", cells, rows, {0, 0, 0, 0, 0, 0, 0, 0});
        g_systemSprite = GetAnime("overlay.spm");
        ASSERT_TRUE(g_systemSprite);

        const Cell mascot[] = {
            {kIdle, 20, 30, -10, -30, {-10, -30, 10, 0}},
            {kBlinking, 20, 30, -10, -30, {-10, -30, 10, 0}},
            {kClicked, 20, 30, -10, -30, {-10, -30, 10, 0}},
        };
        WriteSheet("mascot.spm", "mascot", mascot, {{0}, {1}, {2}}, {0, 2, 0});
        MascotTable.assign(3, MascotDef{});
        MascotTable[0].sprite = MascotTable[1].sprite = "mascot.spm";
        MascotTable[2].sprite = "missing.spm";

        g_gameDef.MessageWindowLayout = {6, -1, 6, -1, -1, kWindowX, kWindowY};
        g_gameDef.ModeIconLayout = {3, 2, 0, 1, 150, 30, 4, 4};
        g_gameDef.AutoGaugeLayout = {300, 20, 4, 5};
        g_gameDef.VoiceGaugeLayout = {300, 40, 4, 5};
        g_gameDef.MascotArea = {10, -30, 5};
        g_gameDef.MascotSlotCount = 2;
        g_settings[SettingId::WindowFadeSpeed] = 28;  // fades of 4 frames
        g_settings[SettingId::WindowOpacity] = 32;
        g_settings[SettingId::ModeIcons] = 1;
        g_settings[SettingId::ReadMarkIcon] = 1;
        g_settings[SettingId::AltWindowFrame] = 0;
        g_settings[SettingId::AutoSpeed] = 16;
        g_settings[SettingId::AutoGauge] = 1;
        g_settings[SettingId::AutoWaitVoice] = 1;
        g_settings[SettingId::TextSpeed] = 32;
        g_pMain->Mode = SystemMode::Play;
        g_pMain->SetWait(WaitState::Click);
        RandomSeed = 1;
    }

    void TearDown() override {
        MascotTable.clear();
        ChoiceWorld::TearDown();
    }

    // A main script standing in block 0, read before or not.
    void StandInBlock(bool read) {
        CompiledScriptFile file;
        file.code = {{static_cast<int32_t>(ScriptOp::Block), 0}, {static_cast<int32_t>(ScriptOp::Block), 1}};
        const std::vector<uint8_t> bytes = file.Write();
        CFile stream;
        stream.OpenView(bytes);
        ASSERT_TRUE(g_pMain->MainScript->LoadFromStream(stream, "test.bin"));
        ASSERT_TRUE(g_pMain->MainScript->GotoBlock(0));
        ASSERT_FALSE(g_pMain->MainScript->ReadMarks().empty());
        g_pMain->MainScript->ReadMarks()[0] = read ? 1 : 0;
        g_gameState.AllLinesRead = 0;
    }

    // The message window, fully shown.
    CMessageWindow* OpenWindow(int32_t alternate = 0) {
        auto* window = new CMessageWindow(alternate);
        g_messageHandles.window = g_pObjectManager->Add(window);
        Frames(CMessageWindow::FadeFrames());
        EXPECT_EQ(window->state, 2);
        return window;
    }

    // The page's text, typed out at once and shown (state 2); empty text for
    // the block a page wait makes.
    CString* ShowPage(const std::string& text) {
        auto* page = new CString(TextKind::Message, text, kWindowX + 10, kWindowY + 10, 180, 0xFFFFFFFF, -1, nullptr);
        g_messageHandles.text = g_pObjectManager->Add(page);
        g_pObjectManager->CommitNew();
        page->Complete();
        return page;
    }

    // A mascot in its slot, with the entry chosen there and its x.
    CMascot* PutMascot(int32_t slot, int32_t entry, int32_t x) {
        g_settings[SettingId::MascotChoice + slot] = entry;
        g_settings[SettingId::MascotX + slot] = x;
        auto* m = new CMascot(slot);
        MascotHandles[slot] = g_pObjectManager->Add(m);
        g_pObjectManager->CommitNew();
        return m;
    }

    void Press(int32_t px, int32_t py) {
        g_inputState.mouseX = px;
        g_inputState.mouseY = py;
        g_inputState.mouseLeft = MouseButtonState::Pressed;
    }
    // The objects' frame with the button held at the pointer.
    void HeldFrame(int32_t px) {
        g_inputState.mouseX = px;
        g_inputState.mouseLeft = MouseButtonState::Held;
        g_pObjectManager->CommitNew();
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->DeleteKilled();
    }

private:
    template <size_t N>
    void WriteSheet(const std::string& file, const std::string& stem, const auto (&cells)[N],
                    const std::vector<std::vector<int32_t>>& rows, const std::vector<int32_t>& durations) {
        SpmContent sheet;
        for (size_t i = 0; i < N; ++i) {
            const auto& c = cells[i];
            const std::string name = stem + std::to_string(i) + ".png";
            SavePicture(name, c.w, c.h, c.colour);
            sheet.imageNames.push_back(name);
            SpmPattern& p = sheet.patterns.emplace_back();
            p.head.width = c.w;
            p.head.height = c.h;
            p.head.hitLeft = c.hit.left;
            p.head.hitTop = c.hit.top;
            p.head.hitRight = c.hit.right;
            p.head.hitBottom = c.hit.bottom;
            SpmPart& part = p.parts.emplace_back();
            part.image = static_cast<int32_t>(i);
            part.dstLeft = c.left;
            part.dstTop = c.top;
            part.dstRight = c.left + c.w;
            part.dstBottom = c.top + c.h;
            part.srcRight = c.w;
            part.srcBottom = c.h;
            part.alpha = 256;
            p.head.partCount = 1;
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            SpmAnimation& row = sheet.animations.emplace_back();
            row.name = stem;
            for (int32_t pattern : rows[r]) row.frames.push_back(SpmFrame{durations[r], {pattern}});
        }
        const std::vector<uint8_t> bytes = WriteSpm(sheet);
        folder_.WriteFile(file, std::string(bytes.begin(), bytes.end()));
    }
};
