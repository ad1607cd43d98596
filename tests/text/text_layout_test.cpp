// The layout of text blocks: the mark-up codes, wrapping with the
// line-breaking rules, bracket indent, ruby, centring and the cases whose
// numbers could divide by zero.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "scene/object.h"
#include "text/kinsoku.h"
#include "text/text_kind.h"
#include "text/text_layout.h"
#include "text_fixture.h"

namespace {

class TextLayoutTest : public TextFixture {
protected:
    // A block at (100, 50) laid out in `width` pixels.
    CTextLayout& Lay(int32_t kind, const std::string& text, int32_t width = 0) {
        block.x = 100;
        block.y = 50;
        layout = std::make_unique<CTextLayout>(block, kind, text, width, 0xFFFFFF, -1);
        layout->Layout();
        return *layout;
    }
    std::string Glyphs() const {
        std::string s;
        for (const auto& g : layout->glyphs) s += g->text + (g->external ? "*" : "") + "|";
        return s;
    }
    std::vector<int32_t> Xs() const {
        std::vector<int32_t> xs;
        for (const auto& g : layout->glyphs) xs.push_back(g->x - 100);
        return xs;
    }
    std::vector<int32_t> Lines() const {
        std::vector<int32_t> v;
        for (const auto& g : layout->glyphs) v.push_back(g->line);
        return v;
    }

    CObject block;
    std::unique_ptr<CTextLayout> layout;
};

TEST_F(TextLayoutTest, MarkUpCodes) {
    struct Row {
        const char* name;
        int32_t kind;
        std::string text;
        std::string glyphs;
        std::string plain;
    } rows[] = {
        {"@@ prints one @", TextKind::Message, "a@@b", "a|@|b|", "a@b"},
        {"a letter that is no code prints", TextKind::Message, "@xy", "@|x|y|", "@xy"},
        {"@ at the end prints", TextKind::Message, "a@", "a|@|", "a@"},
        {"codes without glyphs", TextKind::Message, "@a@e@k@c@d@l@n@Hname_1@kx", "x|", "x"},
        {"digits are skipped", TextKind::Message, "@f01@m16@o050@i01@w0100@s2020z", "z|", "z"},
        {"an external character", TextKind::Message, "a@g01b", "a|01*|b|", "a@g01b"},
        {"a trail byte @ is no code", TextKind::Message, "\x81@\x83@", "\x81@|\x83@|", "\x81@\x83@"},
        {"the page wait stops the layout", TextKind::Message, "ab@pcd", "a|b|", "ab"},
        {"the page wait is no wait for a name", TextKind::Name, "ab@pcd", "a|b|c|d|", "abcd"},
        {"a voice wait stops", TextKind::Message, "a@t0012b", "a|", "a"},
        {"a voice name", TextKind::Message, "@vVoice_01@kx", "x|", "x"},
        {"ruby is not plain text", TextKind::Message, "@rAB@xy@c", "A|B|x|y|c|", "ABc"},
        {"codes cut off by the end stop there", TextKind::Message, "a@s20", "a|", "a"},
        {"an unclosed ruby takes the rest", TextKind::Message, "@rAB", "A|B|", "AB"},
    };
    for (const Row& row : rows) {
        Lay(row.kind, row.text);
        EXPECT_EQ(Glyphs(), row.glyphs) << row.name;
        EXPECT_EQ(layout->plainText, row.plain) << row.name;
    }
}

TEST_F(TextLayoutTest, CodeEffects) {
    Lay(TextKind::Message, "@f50@m20@o070@i01@w0010@vHello@c");
    EXPECT_EQ(layout->fadeFrames, 30);
    EXPECT_EQ(layout->speed, 20);
    EXPECT_EQ(layout->voiceVolume, 70);
    EXPECT_EQ(layout->colour, 0x445566u);
    EXPECT_EQ(layout->delay, 10 * 24 / 5);
    EXPECT_EQ(layout->voiceName, "Hello");
    EXPECT_TRUE(layout->centre);
    TextLayoutEvents events = layout->TakeEvents();
    EXPECT_EQ(events.voiceCharacter, -1) << "the block speaks for no character";

    Lay(TextKind::Message, "@f01@i99@m99");
    EXPECT_EQ(layout->fadeFrames, 1);          // 0 x 3 / 5 is raised to 1
    EXPECT_EQ(layout->colour, 0xFFFFFFu);      // no such character: unchanged
    EXPECT_EQ(layout->speed, 32);              // beyond no delay: no delay

    Lay(TextKind::Message, "@hAlice@HBob@e");
    events = layout->TakeEvents();
    ASSERT_EQ(events.faceChanges.size(), 2u);
    EXPECT_EQ(events.faceChanges[0].name, "Alice");
    EXPECT_FALSE(events.faceChanges[0].faceOnly);
    EXPECT_TRUE(events.faceChanges[1].faceOnly);
    EXPECT_EQ(events.wait, WaitState::ClickKeep);

    Lay(TextKind::Message, "a@t1234");
    EXPECT_EQ(layout->TakeEvents().voiceWaitMark, 1234);
    EXPECT_TRUE(layout->AtEnd());

    // Read lines ignore the page's pacing.
    layout.reset();
    Lay(TextKind::Choice, "@f50@m05");
    EXPECT_EQ(layout->speed, 32);
}

TEST_F(TextLayoutTest, SizeChangeMovesThePenUnlessAtLineStart) {
    TextSizeTable[5] = TextSizeRow{30, 30, 2, 1};
    Lay(TextKind::Message, "@s0005a@s1010b");
    ASSERT_EQ(layout->glyphs.size(), 2u);
    EXPECT_EQ(layout->glyphs[0]->height, 30);
    EXPECT_EQ(layout->glyphs[0]->y, 50);       // at line start the pen stays
    EXPECT_EQ(layout->glyphs[1]->height, 10);
    EXPECT_EQ(layout->glyphs[1]->y, 50 + 20);  // on the base line of the 30 cell
    EXPECT_EQ(layout->glyphs[1]->x - 100, 15 + 2);
    // A row beyond the table gives zeros, not a read outside it.
    Lay(TextKind::Message, "@s0099x");
    EXPECT_EQ(layout->charWidth, 0);
}

TEST_F(TextLayoutTest, WrapsAndAddsNoEmptyLineAfterAWrap) {
    // Three full-width glyphs fit in 72 (24 each).
    Lay(TextKind::Choice, Sjis("あいう@n@nえ@nお"), 72);
    EXPECT_EQ(Lines(), (std::vector<int32_t>{0, 0, 0, 1, 2}));
    EXPECT_EQ(layout->glyphs[3]->y, 50 + 26);
    EXPECT_EQ(layout->glyphs[3]->x, 100);
    // Without a width nothing wraps.
    Lay(TextKind::Choice, Sjis("あいうえお"), 0);
    EXPECT_EQ(Lines(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(TextLayoutTest, KinsokuLooksAheadAndBreaksEarlier) {
    // 10 glyphs of 24 fit in 240; "。" would start line 2 as its 11th glyph.
    // With two glyphs of room left the line breaks one glyph earlier and is
    // stretched to the full width.
    const std::string text = Sjis("あいうえおかきくけこ。さしすせそたちつてと");
    Lay(TextKind::Message, text, 240);
    std::vector<int32_t> lines = Lines();
    EXPECT_EQ(lines[8], 0);
    EXPECT_EQ(lines[9], 1) << "こ moves to the next line with 。";
    EXPECT_EQ(lines[10], 1);
    // The stretched line: nine glyphs over 240 instead of 216.
    EXPECT_EQ(layout->glyphs[8]->x - 100, 8 * 24 * 240 / 216);
    // Without the rules the line breaks where it is full.
    g_gameDef.Kinsoku = 0;
    Lay(TextKind::Message, text, 240);
    lines = Lines();
    EXPECT_EQ(lines[9], 0);
    EXPECT_EQ(lines[10], 1);
    // Only the message kinds and the backlog follow the rules.
    g_gameDef.Kinsoku = 1;
    Lay(TextKind::Choice, text, 240);
    EXPECT_EQ(Lines()[9], 0);
}

TEST_F(TextLayoutTest, KinsokuClasses) {
    // Every character of both lists, written here as text, so a wrong code
    // in the table shows.
    const char* noLineStart[] = {"・", "：", "；", "！", "？", "゛", "゜", "‐", "’", "”", "）", "〕",
                                 "］", "｝", "〉", "》", "」", "』", "】", "、", "。", "，", "．"};
    const char* noLineEnd[] = {"‘", "“", "（", "〔", "［", "｛", "〈", "《", "「", "『", "【"};
    ASSERT_EQ(std::size(noLineStart), 23u);
    ASSERT_EQ(std::size(noLineEnd), 11u);
    for (const char* c : noLineStart) {
        ASSERT_EQ(Sjis(c).size(), 2u) << c;
        EXPECT_EQ(KinsokuClass(Sjis(c)), 1) << c;
        EXPECT_EQ(KinsokuClass(Sjis(c) + Sjis("あ")), 1) << c << " followed by more text";
    }
    for (const char* c : noLineEnd) {
        ASSERT_EQ(Sjis(c).size(), 2u) << c;
        EXPECT_EQ(KinsokuClass(Sjis(c)), 2) << c;
    }
    // Their neighbours in the code page, other punctuation and plain text
    // are free; so are half a pair and single bytes.
    for (const char* c : {"あ", "ー", "…", "　", "×", "〇", "＝", "〒", "ｶ"}) {
        EXPECT_EQ(KinsokuClass(Sjis(c)), 0) << c;
    }
    for (const std::string& c : {std::string("\x81"), std::string("."), std::string(")"), std::string()}) {
        EXPECT_EQ(KinsokuClass(c), 0);
    }
    // Both bytes count: the same lead byte with another trail byte is free.
    EXPECT_EQ(KinsokuClass("\x81\x42"), 1);
    EXPECT_EQ(KinsokuClass("\x82\x42"), 0);
}

TEST_F(TextLayoutTest, OpenBracketIndentsFollowingLines) {
    Lay(TextKind::Message, Sjis("「あいうえおかき」くけこさしす"), 120);
    // Five glyphs per line; lines inside the bracket start one glyph in.
    for (const auto& g : layout->glyphs) {
        if (g->line == 1) {
            EXPECT_EQ(layout->glyphs[5]->x - 100, 24);
            break;
        }
    }
    EXPECT_EQ(layout->glyphs[5]->line, 1);
    EXPECT_EQ(layout->glyphs[5]->x - 100, 24);
    // After the closing bracket the next line starts at the left again.
    const CChar* afterClose = nullptr;
    for (const auto& g : layout->glyphs) {
        if (g->line == 2) {
            afterClose = g.get();
            break;
        }
    }
    ASSERT_NE(afterClose, nullptr);
    EXPECT_EQ(afterClose->x, 100);
    EXPECT_EQ(layout->bracketDepth, 0);
}

TEST_F(TextLayoutTest, RubyCentresOverItsBaseAndTypesAlong) {
    // Base of two full-width glyphs (20 + 4 + 20 = 44), ruby of three of 10.
    Lay(TextKind::Message, Sjis("@r漢字@かんじ@"), 400);
    ASSERT_EQ(layout->glyphs.size(), 5u);
    const std::vector<int32_t> xs = Xs();
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(xs[1], 24);
    EXPECT_EQ(xs[2], (44 - 30) / 2);
    EXPECT_EQ(xs[3], (44 - 30) / 2 + 10);
    EXPECT_EQ(layout->glyphs[2]->y, 50 - 10);
    EXPECT_EQ(layout->glyphs[2]->width, 10);
    EXPECT_EQ(layout->penX - 100, 44);
    // Speed 0: the base waits 0 and 32; the ruby over 64 by its bytes.
    EXPECT_EQ(layout->glyphs[0]->fadeAlpha, 0);
    EXPECT_EQ(layout->glyphs[1]->fadeAlpha, 32);
    EXPECT_EQ(layout->glyphs[2]->fadeAlpha, 0);
    EXPECT_EQ(layout->glyphs[3]->fadeAlpha, 2 * 64 / 6);
    EXPECT_EQ(layout->glyphs[4]->fadeAlpha, 4 * 64 / 6);
    // The base glyphs type like glyphs but are no glyph bytes of the page
    // (the auto delay counts the glyphs laid out outside ruby).
    EXPECT_EQ(layout->glyphBytes, 0);
    Lay(TextKind::Message, Sjis("あ@r漢字@かんじ@い"), 400);
    EXPECT_EQ(layout->glyphs.size(), 7u);
    EXPECT_EQ(layout->glyphBytes, 4);
    // Wider ruby sets the group's width.
    Lay(TextKind::Message, Sjis("@r字@かんじかんじ@"), 400);
    EXPECT_EQ(layout->penX - 100, 60);
    EXPECT_EQ(layout->glyphs[0]->x - 100, (60 - 20) / 2);
}

TEST_F(TextLayoutTest, RubyGroupMovesWholeToTheNextLine) {
    // 48 used and 44 more do not fit in 80.
    Lay(TextKind::Choice, Sjis("あい@r漢字@かんじ@"), 80);
    EXPECT_EQ(layout->glyphs[2]->line, 1);
    EXPECT_EQ(layout->glyphs[2]->x, 100);
    EXPECT_EQ(layout->glyphs[4]->line, 1);
}

TEST_F(TextLayoutTest, NumbersThatWouldDivideByZero) {
    // Ruby wider than the whole line, at the line's start: nothing to
    // stretch.
    Lay(TextKind::Message, Sjis("@r字@かんじかんじかんじかんじ@"), 50);
    EXPECT_EQ(layout->glyphs.size(), 13u);
    // A size row of width + pitch 0 on a message with the rules armed.
    TextSizeTable[3] = TextSizeRow{0, 0, 0, 0};
    Lay(TextKind::Message, Sjis("あいうえおかきくけこ。さ"), 10);
    EXPECT_EQ(layout->glyphs.size(), 12u);
}

TEST_F(TextLayoutTest, CentringMovesEachLineIntoTheMiddle) {
    g_gameDef.Kinsoku = 0;
    Lay(TextKind::SaveStatus, Sjis("あい@nう"), 100);
    // Line 0: two glyphs from 0 to 24, offset (100 + 0 - 20 - 24) / 2 = 28.
    EXPECT_EQ(Xs(), (std::vector<int32_t>{28, 52, (100 - 20) / 2}));
}

TEST_F(TextLayoutTest, RubyOnTheFirstLine) {
    struct Row {
        const char* text;
        bool ruby;
    } rows[] = {{"a@rb@c@", true}, {"a@nb@rc@d@", false}, {"\x81@r", false}, {"plain", false}};
    for (const Row& row : rows) {
        Lay(TextKind::Backlog, row.text);
        EXPECT_EQ(layout->HasRubyOnFirstLine(), row.ruby) << row.text;
    }
}

TEST_F(TextLayoutTest, PunctuationPauseAndHalfWidthDelays) {
    g_settings[SettingId::TextSpeed] = 16;
    g_settings[SettingId::PunctuationPause] = 1;
    Lay(TextKind::Message, Sjis("あ。aい"));
    EXPECT_EQ(layout->glyphs[1]->fadeAlpha, 16);
    EXPECT_EQ(layout->glyphs[2]->fadeAlpha, 16 + 64);
    EXPECT_EQ(layout->glyphs[3]->fadeAlpha, 16 + 64 + 8);
    EXPECT_EQ(layout->glyphBytes, 8);
}

TEST_F(TextLayoutTest, PlainTextStopsAtItsLimit) {
    g_gameDef.SaveTextLength = 0;  // a limit of 0 bytes
    Lay(TextKind::Message, "abc");
    EXPECT_EQ(layout->plainText, "");
}

}  // namespace
