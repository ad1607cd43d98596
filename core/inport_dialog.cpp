/*
 * Keeps titles and dates in two parallel vectors, builds a two-column list request from them and
 * reduces the dialog's answer to a row index or -1.
 */
#include "core/inport_dialog.h"

#include "platform/list_dialog.h"
#include "platform/text_encoding.h"

namespace {

// The date column fits "yyyy/mm/dd hh:mm:ss"; the title takes the rest.
constexpr int32_t kDateColumnWidth = 140;

}  // namespace

void CInportDialog::AddEntry(std::string title, std::string date) {
    titles_.push_back(std::move(title));
    dates_.push_back(std::move(date));
}

int32_t CInportDialog::DoModal() const {
    platform::ListDialogRequest request;
    request.caption = platform::Utf8ToCp932("設定ファイル選択");
    request.columns = {{platform::Utf8ToCp932("タイトル"), platform::kFillColumn},
                       {platform::Utf8ToCp932("更新日"), kDateColumnWidth}};
    for (size_t i = 0; i < titles_.size(); ++i) request.rows.push_back({titles_[i], dates_[i]});
    request.noSelectionMessage = platform::Utf8ToCp932("インポートするゲームを選択して下さい");
    request.ownedByMainWindow = true;
    const platform::ListDialogAnswer answer = platform::GetListDialogs().Choose(request);
    if (answer.end == platform::ListDialogEnd::Cancel) return -1;
    // The row is checked even after OK: with three entries 0 to 2 pass, while 3 or a negative row
    // gives -1, the same as a cancel.
    return answer.row >= 0 && answer.row < EntryCount() ? answer.row : -1;
}
