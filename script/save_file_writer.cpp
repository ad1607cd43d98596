// Writing the running play into a save slot.
#include "platform/clock.h"
#include <functional>
#include <string>
#include <string_view>

#include "app/main.h"
#include "core/file.h"
#include "core/replacing_write.h"
#include "graphics/surface.h"
#include "platform/file_system.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/object_image_copies.h"
#include "script/rewind_history.h"
#include "script/save_file.h"
#include "script/save_files.h"
#include "script/save_thumbnails.h"
#include "script/save_header.h"
#include "script/script.h"
#include "sysui/menus/save_menu_manager.h"
#include "sysui/system_ui_state.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui.h"
#include "text/message_handles.h"
#include "text/string_object.h"

namespace {

// The auto-save trigger of a manual save about to be overwritten.
constexpr int32_t kOverwriteTrigger = 2;

constexpr std::string_view kOpenBracket = "\x81\x79";   // 【
constexpr std::string_view kCloseBracket = "\x81\x7A";  // 】

// What the save list shows for the slot: the message on screen, else the
// open choice's entries, else the script's save title. Only a message keeps
// its speaker.
std::string DisplayText(int32_t& speaker) {
    const GameState& s = g_gameState;
    speaker = s.SpeakerCharacter;
    if (auto* message = static_cast<CString*>(g_messageHandles.text.Get())) return message->GetLayout().plainText;
    speaker = -1;
    std::string text;
    auto add = [&text](std::string_view entry) {
        if (entry.empty()) return;
        text.append(kOpenBracket).append(entry).append(kCloseBracket);
    };
    if (g_systemUi.SelectMenuManagerHandle) {
        for (const auto& entry : s.SelectTexts) add(FieldText(entry));
    } else if (g_systemUi.SelectButtonManagerHandle && !FieldText(s.SelectTitle).empty()) {
        for (const ScriptObjectRecord& r : s.ScriptObjects) {
            if (r.Attribute != kFreeRecord && r.IsButton != 0) add(FieldText(r.ButtonText));
        }
    } else {
        text = FieldText(s.SaveTitleText);
    }
    return text;
}

SaveHeader MakeHeader() {
    SaveHeader h{};
    SetFieldText(h.SubTitle, FieldText(g_gameState.SaveSubTitle));
    SetFieldText(h.SlotText, FieldText(g_gameState.SaveSlotText));
    h.EventIndex = g_gameState.SaveEventIndex;
    SetFieldText(h.DisplayText, DisplayText(h.Speaker));
    const platform::CalendarTime now = platform::GetClock().Now();
    h.Year = now.year;
    h.Month = now.month;
    h.Day = now.day;
    h.Hour = now.hour;
    h.Minute = now.minute;
    h.Second = now.second;
    return h;
}

std::vector<Pixel32> PixelsOf(const SharedSurface& surface) {
    std::vector<Pixel32> pixels;
    if (surface && !surface->ReadPixelsToVector(pixels, nullptr)) pixels.clear();
    return pixels;
}

using PutFile = bool (*)(std::string_view path, const std::function<bool(CFile&)>& write);

// The play as it stands, through one of the whole-file writers.
bool WritePlay(CMain& m, std::string_view path, PutFile put) {
    const SaveHeader header = MakeHeader();
    SharedSurface small, large;
    MakeThumbnails(small, large);
    const std::vector<Pixel32> smallPixels = PixelsOf(small);
    const std::vector<Pixel32> largePixels = PixelsOf(large);

    GameState& s = g_gameState;
    s.SavedWaitState = static_cast<int32_t>(m.Wait);
    if (m.MainScript) {
        s.CurrentBlock = m.MainScript->CurrentBlock();
        s.CurrentLineMark = m.MainScript->LineMark();
        m.MainScript->SaveRegisters(s.ScriptPosition);
    }
    if (g_messageHandles.face) s.SpeakerPicture = g_messageHandles.face->GetNumber();

    // A save made from the script's save list marks its variable in the
    // saved block only: the game loaded from it finds the mark, the running
    // play does not.
    int32_t* marked = nullptr;
    if (const auto* list = static_cast<const CSaveMenuManager*>(g_systemUi.SaveMenuManagerHandle.Get())) {
        const int32_t v = MarkedSaveVariable(list->MarkedVariable());
        if (v >= 0) marked = &s.GameVariables[v];
    }
    if (marked) *marked = 1;
    const SaveFileParts parts{header, smallPixels, largePixels, s, BacklogList, ObjectImageCopies, RewindSnapshots};
    const bool written = put(path, [&parts](CFile& file) { return WriteSaveFile(file, parts); });
    if (marked) *marked = 0;
    return written;
}

}  // namespace

bool WritePlayFlushed(CMain& main, std::string_view path) { return WritePlay(main, path, &WriteFileFlushed); }

bool CMain::WriteSave(int32_t saveNumber) {
    const std::string path = SaveFilePath(saveNumber);
    if (path.empty()) return false;
    // Only a good save is worth keeping in the ring: a damaged one copied
    // there would push a playable auto-save out for a file nobody can load.
    if (saveNumber < kFirstAutoSave && ReadSaveHeader(saveNumber, nullptr, nullptr, nullptr) > 0) {
        AutoSave(kOverwriteTrigger, saveNumber, 1);
    }
    if (!WritePlay(*this, path, &WriteFileReplacing)) {
        TellPlayerData(PlayerDataNotice::SaveNotWritten, saveNumber);
        return false;
    }
    // The settings file holds the slots' protection and the newest save.
    StoreConfigDat();
    RefreshShownSaves(saveNumber, saveNumber);
    return true;
}
