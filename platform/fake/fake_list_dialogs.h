#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/fake/scoped_fake.h"
#include "platform/list_dialog.h"
#include "platform/list_dialog_state.h"
#include "platform/message_box.h"

namespace platform {

// Records every list and plays the player's scripted actions on it, through
// the same state the windowed dialog keeps: OK with nothing selected shows
// the request's box (through the installed message boxes) and the list
// stays open for the next action. With no action left the player cancels.
class FakeListDialogs final : public ListDialogs {
public:
    struct Action {
        enum class Kind { Select, Key, Ok, Cancel, DoubleClick };
        Kind kind = Kind::Cancel;
        int32_t row = -1;  // Select (-1: a click below the rows), DoubleClick
        ListKey key = ListKey::Down;
    };
    struct Shown {
        ListDialogRequest request;
        // As the list opened: the selected and the first visible row.
        int32_t selected = -1;
        int32_t top = 0;
        // Boxes shown for OK without a selection.
        int32_t messages = 0;
        ListDialogAnswer answer;
    };

    // The usual scripts: a row clicked and OK, a double click, Cancel, and
    // OK with the selection cleared first.
    void ChooseRow(int32_t row) {
        actions.push_back({Action::Kind::Select, row});
        actions.push_back({Action::Kind::Ok});
    }
    void DoubleClickRow(int32_t row) { actions.push_back({Action::Kind::DoubleClick, row}); }
    void CancelList() { actions.push_back({Action::Kind::Cancel}); }
    void OkWithoutSelection() {
        actions.push_back({Action::Kind::Select, -1});
        actions.push_back({Action::Kind::Ok});
    }
    void Press(ListKey key) { actions.push_back({Action::Kind::Key, -1, key}); }
    void PressOk() { actions.push_back({Action::Kind::Ok}); }

    ListDialogAnswer Choose(const ListDialogRequest& request) override {
        ListDialogState state(request, rowsPerPage);
        shown.push_back({request, state.Selected(), state.Top(), 0, {}});
        Shown& record = shown.back();
        for (;;) {
            ListDialogState::Outcome outcome;
            if (actions.empty()) {
                outcome = state.Cancel();
            } else {
                const Action action = actions.front();
                actions.pop_front();
                switch (action.kind) {
                    case Action::Kind::Select:
                        state.Select(action.row);
                        break;
                    case Action::Kind::Key:
                        state.Move(action.key);
                        break;
                    case Action::Kind::Ok:
                        outcome = state.Ok();
                        break;
                    case Action::Kind::Cancel:
                        outcome = state.Cancel();
                        break;
                    case Action::Kind::DoubleClick:
                        state.Select(action.row);
                        outcome = state.DoubleClick(action.row);
                        break;
                }
            }
            if (outcome.showMessage) {
                ++record.messages;
                GetMessageBoxes().Show(request.noSelectionMessage, "", MessageBoxButtons::Ok, MessageBoxIcon::None,
                                       request.ownedByMainWindow);
            }
            if (outcome.answer) {
                record.answer = *outcome.answer;
                return *outcome.answer;
            }
        }
    }

    std::deque<Action> actions;
    int32_t rowsPerPage = 4;
    std::vector<Shown> shown;
};

using ScopedFakeListDialogs = ScopedFake<FakeListDialogs, &SetListDialogs>;

}  // namespace platform
