#include <gtest/gtest.h>

#include <string>

#include "platform/message_box.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/text_encoding.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxResult;

// A box nobody answers takes the way out that keeps everything and ends the
// wait: never Yes, never a first button that might overwrite or quit.
TEST(UnattendedBoxes, AnswerTheWayOutAndLogCaptionTextAndButtons) {
    struct Case {
        const char* name;
        const char* textUtf8;
        const char* captionUtf8;
        MessageBoxButtons buttons;
        MessageBoxResult answer;
        const char* line;
    };
    const Case cases[] = {
        {"ok", "多重起動はできません。", "VemraDemo", MessageBoxButtons::Ok, MessageBoxResult::Ok,
         "[message] VemraDemo: 多重起動はできません。 [OK] -> OK"},
        {"ok/cancel", "上書きしますか？", "Save", MessageBoxButtons::OkCancel, MessageBoxResult::Cancel,
         "[message] Save: 上書きしますか？ [OK] [Cancel] -> Cancel"},
        {"yes/no, two lines", "インストール中に\nコンフィグ？", "Title", MessageBoxButtons::YesNo, MessageBoxResult::No,
         "[message] Title: インストール中に\n    コンフィグ？ [Yes] [No] -> No"},
        {"line ends of the other system", "一行目\r\n二行目", "", MessageBoxButtons::Ok, MessageBoxResult::Ok,
         "[message] エラー: 一行目\n    二行目 [OK] -> OK"},
        {"no caption shows the default title", "設定ファイルの読み込みに失敗しました。", "", MessageBoxButtons::Ok,
         MessageBoxResult::Ok, "[message] エラー: 設定ファイルの読み込みに失敗しました。 [OK] -> OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = platform::Utf8ToCp932(c.textUtf8), caption = platform::Utf8ToCp932(c.captionUtf8);
        EXPECT_EQ(platform::UnattendedAnswer(c.buttons), c.answer);
        EXPECT_EQ(platform::DescribeUnattendedBox(text, caption, c.buttons), c.line);
        // The boxes in place before any windowing answer the same way.
        EXPECT_EQ(platform::GetMessageBoxes().Show(text, caption, c.buttons, platform::MessageBoxIcon::None, false),
                  c.answer);
    }
}

// Headless play keeps the window boxes installed; they step aside at once
// rather than open a window nobody sees.
TEST(UnattendedBoxes, WindowBoxesAnswerWithoutOpeningAWindow) {
    platform::SetUnattended(true);
    platform::sdl::SdlMessageBoxes boxes;
    EXPECT_EQ(boxes.Show("x", "y", MessageBoxButtons::YesNo, platform::MessageBoxIcon::Question, true),
              MessageBoxResult::No);
    EXPECT_EQ(boxes.Show("x", "y", MessageBoxButtons::OkCancel, platform::MessageBoxIcon::None, false),
              MessageBoxResult::Cancel);
    platform::SetUnattended(false);
}

}  // namespace
