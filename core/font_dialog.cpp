/*
 * Shows a modal list of font faces with the current one preselected, and stores the face picked in
 * the user settings. The answer's row indexes back into the face list, so rows must be built in
 * that same order. Cancelling leaves the settings untouched.
 */
#include "core/font_dialog.h"

#include "core/user_settings.h"
#include "platform/list_dialog.h"
#include "platform/text_encoding.h"

namespace {

void TakeFace(const std::string& face) { g_userSettings.SetFontName(face.data(), face.size()); }

}  // namespace

CFontDialog::CFontDialog(std::vector<std::string> faces, std::string listFace, int32_t glyphHeight, int32_t halfWidth)
    : faces_(std::move(faces)), listFace_(std::move(listFace)), glyphHeight_(glyphHeight), halfWidth_(halfWidth) {}

int32_t CFontDialog::DoModal() const {
    platform::ListDialogRequest request;
    request.caption = platform::Utf8ToCp932("フォント選択");
    request.columns = {{"", platform::kFillColumn}};
    // The current face is found only by its exact name: a face that is not
    // installed selects nothing.
    const std::string current = g_userSettings.GetFontName().data();
    for (size_t i = 0; i < faces_.size(); ++i) {
        request.rows.push_back({faces_[i]});
        // The first match wins: with the same face at rows 2 and 5, row 2 is preselected.
        if (request.preselected < 0 && faces_[i] == current) request.preselected = static_cast<int32_t>(i);
    }
    request.rowFaces = faces_;
    if (glyphHeight_ > 0) request.font = {listFace_, glyphHeight_, halfWidth_, platform::kWeightNormal};
    request.ownedByMainWindow = true;

    const platform::ListDialogAnswer answer = platform::GetListDialogs().Choose(request);
    // An answer without a valid row, such as -1 or one equal to the face count, still returns its
    // id but stores nothing.
    const bool onRow = answer.row >= 0 && static_cast<size_t>(answer.row) < faces_.size();
    switch (answer.end) {
        case platform::ListDialogEnd::Ok:
            if (onRow) TakeFace(faces_[static_cast<size_t>(answer.row)]);
            return kIdOk;
        case platform::ListDialogEnd::DoubleClick:
            if (onRow) TakeFace(faces_[static_cast<size_t>(answer.row)]);
            return kIdList;
        case platform::ListDialogEnd::Cancel:
            break;
    }
    return kIdCancel;
}
