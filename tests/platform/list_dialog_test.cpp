#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_list_dialogs.h"
#include "platform/fake/fake_message_boxes.h"
#include "platform/list_dialog.h"
#include "platform/list_dialog_state.h"
#include "platform/text_encoding.h"

namespace {

using platform::ListDialogAnswer;
using platform::ListDialogEnd;
using platform::ListDialogRequest;
using platform::ListDialogState;
using platform::ListKey;

ListDialogRequest Rows(int32_t count, int32_t preselected = -1, std::string message = {}) {
    ListDialogRequest request;
    request.caption = "list";
    request.columns = {{"", platform::kFillColumn}};
    for (int32_t i = 0; i < count; ++i) request.rows.push_back({"row " + std::to_string(i)});
    request.preselected = preselected;
    request.noSelectionMessage = std::move(message);
    return request;
}

TEST(ListDialogState, ScrollIntoViewAsksForTheRowHalfAPageOn) {
    struct Case {
        int32_t row, perPage, count, target;
    };
    const Case cases[] = {
        {8, 4, 10, 9},   // past the end: the last row
        {3, 4, 10, 4},
        {0, 4, 10, 1},
        {0, 1, 10, 0},   // never before the first row
        {5, 1, 10, 4},
        {20, 10, 30, 24},
        {0, 0, 5, 0},
        {2, 100, 3, 2},
        {0, 4, 0, -1},   // an empty list has no row to show
        {2147483647, 2147483647, 5, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ScrollIntoViewTarget(c.row, c.perPage, c.count), c.target)
            << c.row << " of " << c.count << ", " << c.perPage << " a page";
    }
}

// The preselected row is selected, focused and scrolled to about the middle
// of the page; a preselection outside the rows selects nothing.
TEST(ListDialogState, OpensOnThePreselectedRow) {
    struct Case {
        int32_t count, perPage, preselected;
        int32_t selected, top;
    };
    const Case cases[] = {
        {10, 4, 8, 8, 6},   // shows 6 to 9
        {10, 4, 3, 3, 1},   // shows 1 to 4: row 3 third
        {10, 4, 1, 1, 0},
        {30, 10, 20, 20, 15},
        {3, 10, 1, 1, 0},
        {10, 4, -1, -1, 0},
        {10, 4, 10, -1, 0},
        {0, 4, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.preselected) + " of " + std::to_string(c.count));
        const ListDialogState state(Rows(c.count, c.preselected), c.perPage);
        EXPECT_EQ(state.Selected(), c.selected);
        EXPECT_EQ(state.Focused(), c.selected);
        EXPECT_EQ(state.Top(), c.top);
    }
}

TEST(ListDialogState, KeysMoveTheSelectionAndKeepItInView) {
    ListDialogState state(Rows(10), 4);
    struct Step {
        ListKey key;
        int32_t selected, top;
    };
    const Step steps[] = {
        {ListKey::Up, 0, 0},  // without a focused row a key lands on the first
        {ListKey::Down, 1, 0},
        {ListKey::PageDown, 3, 0},  // to the bottom of the page first
        {ListKey::PageDown, 6, 3},  // then a page on
        {ListKey::End, 9, 6},
        {ListKey::Down, 9, 6},
        {ListKey::PageUp, 6, 6},  // to the top of the page first
        {ListKey::PageUp, 3, 3},
        {ListKey::Home, 0, 0},
        {ListKey::Up, 0, 0},
    };
    for (const Step& s : steps) {
        state.Move(s.key);
        EXPECT_EQ(state.Selected(), s.selected) << static_cast<int>(s.key);
        EXPECT_EQ(state.Top(), s.top) << static_cast<int>(s.key);
    }

    // A click below the rows clears the selection and keeps the focus: the
    // next key goes on from there.
    state.Select(5);
    state.Select(-1);
    EXPECT_EQ(state.Selected(), -1);
    EXPECT_EQ(state.Focused(), 5);
    state.Move(ListKey::Down);
    EXPECT_EQ(state.Selected(), 6);

    state.ScrollBy(-100);
    EXPECT_EQ(state.Top(), 0);
    state.ScrollBy(100);
    EXPECT_EQ(state.Top(), 6);
    state.SetTop(-3);
    EXPECT_EQ(state.Top(), 0);

    ListDialogState empty(Rows(0), 4);
    empty.Move(ListKey::End);
    empty.Select(0);
    EXPECT_EQ(empty.Selected(), -1);
    EXPECT_EQ(empty.Top(), 0);
}

TEST(ListDialogState, EndingTheDialog) {
    const std::string message = "choose one";
    struct Case {
        const char* name;
        bool hasMessage;
        int32_t selected;
        int action;  // 0 OK, 1 Cancel, 2 double click on row 2, 3 double click below the rows
        bool ends;
        ListDialogAnswer answer;
        bool showsMessage;
    };
    const Case cases[] = {
        {"OK on a row", true, 3, 0, true, {ListDialogEnd::Ok, 3}, false},
        {"OK with nothing, a message", true, -1, 0, false, {}, true},
        {"OK with nothing, no message", false, -1, 0, true, {ListDialogEnd::Ok, -1}, false},
        {"Cancel on a row", true, 3, 1, true, {ListDialogEnd::Cancel, -1}, false},
        {"double click", true, -1, 2, true, {ListDialogEnd::DoubleClick, 2}, false},
        {"double click below the rows", false, 3, 3, false, {}, false},
    };
    for (const Case& c : cases) {
        ListDialogState state(Rows(5, -1, c.hasMessage ? message : ""), 4);
        state.Select(c.selected);
        const ListDialogState::Outcome outcome = c.action == 0   ? state.Ok()
                                                 : c.action == 1 ? state.Cancel()
                                                 : c.action == 2 ? state.DoubleClick(2)
                                                                 : state.DoubleClick(5);
        ASSERT_EQ(outcome.answer.has_value(), c.ends) << c.name;
        if (c.ends) {
            EXPECT_EQ(*outcome.answer, c.answer) << c.name;
        }
        EXPECT_EQ(outcome.showMessage, c.showsMessage) << c.name;
    }
}

// The scripted door plays the player's actions on the same state: OK with
// nothing selected shows the request's box and the list stays open.
TEST(FakeListDialogs, ScriptedActionsEndTheListAsThePlayerWould) {
    platform::ScopedFakeMessageBoxes boxes;
    platform::ScopedFakeListDialogs lists;
    const std::string message = platform::Utf8ToCp932("選択して下さい");

    lists->OkWithoutSelection();
    lists->OkWithoutSelection();
    lists->ChooseRow(2);
    EXPECT_EQ(platform::GetListDialogs().Choose(Rows(5, 1, message)), (ListDialogAnswer{ListDialogEnd::Ok, 2}));
    ASSERT_EQ(lists->shown.size(), 1u);
    EXPECT_EQ(lists->shown[0].selected, 1);
    EXPECT_EQ(lists->shown[0].messages, 2);
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].text, message);
    EXPECT_EQ(boxes->shown[0].caption, "");
    EXPECT_EQ(boxes->shown[0].buttons, platform::MessageBoxButtons::Ok);

    lists->DoubleClickRow(4);
    EXPECT_EQ(platform::GetListDialogs().Choose(Rows(5)), (ListDialogAnswer{ListDialogEnd::DoubleClick, 4}));
    lists->Press(ListKey::End);
    lists->Press(ListKey::Up);
    lists->PressOk();
    EXPECT_EQ(platform::GetListDialogs().Choose(Rows(5)), (ListDialogAnswer{ListDialogEnd::Ok, 3}));
    lists->OkWithoutSelection();
    EXPECT_EQ(platform::GetListDialogs().Choose(Rows(5, 2)), (ListDialogAnswer{ListDialogEnd::Ok, -1}));
    // With nothing left to do the player cancels.
    lists->ChooseRow(9);
    EXPECT_EQ(platform::GetListDialogs().Choose(Rows(5, 0, message)), (ListDialogAnswer{ListDialogEnd::Cancel, -1}));
    EXPECT_EQ(lists->shown.back().messages, 1);
    EXPECT_EQ(boxes->shown.size(), 3u);
}

// Nobody to ask: the list is written to the log and cancelled, and the
// default door does so too.
TEST(UnattendedList, IsLoggedAndCancelled) {
    ListDialogRequest request;
    request.caption = platform::Utf8ToCp932("設定ファイル選択");
    request.columns = {{platform::Utf8ToCp932("タイトル"), platform::kFillColumn},
                       {platform::Utf8ToCp932("更新日"), 140}};
    request.rows = {{"Other", "2024/01/02 03:04:05"}, {platform::Utf8ToCp932("別のゲーム"), "2023/12/31 23:59:59"}};
    request.preselected = 1;
    EXPECT_EQ(platform::DescribeUnattendedList(request),
              "[list] 設定ファイル選択 (タイトル | 更新日): 2 rows, row 2 selected -> Cancel\n"
              "[list]   1: Other | 2024/01/02 03:04:05\n"
              "[list]   2: 別のゲーム | 2023/12/31 23:59:59");
    EXPECT_EQ(platform::GetListDialogs().Choose(request), (ListDialogAnswer{ListDialogEnd::Cancel, -1}));

    ListDialogRequest fonts;
    fonts.caption = "fonts";
    fonts.columns = {{"", platform::kFillColumn}};
    fonts.rows = {{"A"}};
    EXPECT_EQ(platform::DescribeUnattendedList(fonts), "[list] fonts: 1 row -> Cancel\n[list]   1: A");
}

}  // namespace
