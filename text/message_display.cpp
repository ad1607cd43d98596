/*
 * Builds and takes down what a message page shows: text, name, face, windows and lines, all held
 * through g_messageHandles. ShowMessage clears the old page, then makes the new text, the face and
 * the name in that order, as later parts look at earlier ones. Without a message window it makes
 * the text alone, centred or at the place the script set. The hide and show functions act on the
 * same handles, and the game-wide pair adds the gauges and the main object's hooks.
 */
#include "text/message_display.h"

#include <string>

#include "app/main.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "graphics/surface.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "script/game_state.h"
#include "script/stand_control.h"
#include "sysui/system_ui.h"
#include "text/face.h"
#include "text/message_line.h"
#include "text/message_window.h"
#include "text/name_window.h"
#include "text/string_object.h"
#include "text/text_kind.h"
#include "core/text_size_table.h"

namespace {

void CloseHandle(CObjectHandle& h) {
    // An empty handle is accepted, so callers need not check whether the object exists.
    if (CObject* o = h.Get()) o->Close();
    h.Reset();
}

CObjectHandle Add(CObject* o) {
    CObjectHandle h;
    if (g_pObjectManager) {
        h = g_pObjectManager->Add(o);
    } else {
        // Add owns the object from the call on. Without a manager it is deleted and the handle
        // comes back empty, so callers must go through the handle and not the pointer they passed
        // in.
        delete o;
    }
    return h;
}

int32_t GroupOf(int32_t picture) {
    if (picture < 0 || static_cast<size_t>(picture) >= CharImageTable.size()) return -1;
    return CharImageTable[static_cast<size_t>(picture)].group;
}

bool FaceShown() { return static_cast<bool>(g_messageHandles.face); }

// The stand records of the speaker take the new expression: every live
// stand showing another picture of the same group.
void ChangeStandExpressions(int32_t picture) {
    const int32_t group = GroupOf(picture);
    // Pictures outside the table all have group -1; without this return they would count as the
    // same group.
    if (group < 0) return;
    for (int32_t slot = 0; slot < kStandSlots; ++slot) {
        StandRecord& r = g_gameState.Stands[slot];
        // A stand already showing the picture is skipped, so its expression is not changed again.
        if (!StandHandles[slot] || r.Image < 0 || r.Image == picture || GroupOf(r.Image) != group) continue;
        ChangeStandExpression(slot, picture);
    }
}

void ShowName(std::string_view name, int32_t character, Pixel32 colour) {
    OpenNameWindow();
    const std::string decorated = g_gameDef.NameDecoration[0] + std::string(name) + g_gameDef.NameDecoration[1];
    // The name text stays only when its whole text is the bare name, so a
    // decorated name is made again for every page.
    if (auto* old = static_cast<CString*>(g_messageHandles.nameText.Get()); old && old->GetLayout().text != name) {
        CloseNameText();
    }
    if (g_messageHandles.nameText) return;
    const CObject* window = g_messageHandles.nameWindow.Get();
    const bool withFace = FaceShown() && g_gameState.FaceHidden == 0;
    const auto& l = g_gameDef.NameTextLayout;
    // Entries 0 to 2 of the layout hold x, y and the centring flag beside a face, entries 3 to 5
    // the same without one.
    int32_t x = (window ? window->x : 0) + (withFace ? l[0] : l[3]);
    int32_t y = (window ? window->y : 0) + (withFace ? l[1] : l[4]);
    if ((withFace ? l[2] : l[5]) != 0) {
        const TextSizeRow size = TextSizeAt(8);
        // Each byte counts as half of charWidth, and half the total is taken off: 6 bytes at
        // charWidth 24 are 72 wide, so x moves left by 36.
        x -= static_cast<int32_t>(decorated.size()) * size.charWidth / 4;
        y -= size.charHeight / 2;
    }
    g_messageHandles.nameText = Add(new CString(TextKind::Name, decorated, x, y, g_gameDef.MessageTextBox[2],
                                                colour, character, nullptr));
}


// The page asked to keep the windows hidden while auto mode reads its voice.
bool KeepsWindowsHidden() {
    const auto* text = static_cast<const CString*>(g_messageHandles.text.Get());
    return g_settings[SettingId::AutoVoiceHidesWindows] != 0 && g_systemUi.AutoModeFlag != 0 && text &&
           text->GetLayout().voiceStarted != 0;
}

}  // namespace

Pixel32 CharacterTextColour(int32_t character) {
    const auto& colours = g_userVectors.CharTextColor;
    // With the common colour setting on, every character uses the one entry at RevealCheckCount;
    // an index outside the list gives white.
    const int32_t index = g_settings[SettingId::CommonTextColor] != 0 ? g_gameDef.RevealCheckCount : character;
    if (index < 0 || static_cast<size_t>(index) >= colours.size()) return 0xFFFFFF;
    return static_cast<Pixel32>(colours[static_cast<size_t>(index)]);
}

void ShowMessage(int32_t kind, int32_t character, int32_t picture, std::string_view name, std::string_view text) {
    // -2 asks for the picture of the speaker's stand: the first live stand in the group of the
    // character's first picture. If none matches, picture stays -2 and no face is made. A negative
    // character turns into a huge index and fails the size test.
    if (picture == -2) {
        for (int32_t slot = 0; slot < kStandSlots; ++slot) {
            const StandRecord& r = g_gameState.Stands[slot];
            if (StandHandles[slot] && r.Image >= 0 && static_cast<size_t>(character) < CharacterTable.size() &&
                GroupOf(r.Image) == GroupOf(CharacterTable[static_cast<size_t>(character)].pictures[0])) {
                picture = r.Image;
                break;
            }
        }
    }
    ClearMessageText();
    // A face already showing this picture is kept, and the stands are then left alone too, as the
    // test further down finds it shown.
    if (CObject* face = g_messageHandles.face.Get(); face && face->GetNumber() != picture) CloseFace();
    const Pixel32 colour = CharacterTextColour(character);
    const int32_t screenW = g_gameDef.ScreenWidth, screenH = g_gameDef.ScreenHeight;
    const auto& box = g_gameDef.MessageTextBox;
    if (CObject* window = g_messageHandles.window.Get()) {
        auto* page = new CString(kind, text, window->x + box[0], window->y + box[1], box[2], colour, character, nullptr);
        g_messageHandles.text = Add(page);
        if (picture >= 0 && !FaceShown()) {
            ChangeStandExpressions(picture);
            // A negative offset means no face is drawn, yet the stands have still changed
            // expression. As FaceShown then stays false, the change is asked for on each such
            // page.
            if (g_gameDef.FaceOffset[1] >= 0) g_messageHandles.face = Add(new CFace(picture));
        }
        if (!name.empty()) {
            // Comes after the face, because the name window and the name's position depend on
            // whether one is shown.
            ShowName(name, character, colour);
        } else {
            CloseNameWindow();
            CloseNameText();
        }
        // Must follow the creation of the page, as it reads the new text's voiceStarted.
        if (KeepsWindowsHidden()) {
            HideAllWindows();
        } else {
            ShowAllWindows();
        }
        return;
    }
    const ::MessageLayout& place = g_gameState.MessageLayout;
    // A negative width asks for centring. The height is known only from the finished layout, so
    // the text is made at y 0 and then moved: 100 high on a 600 high screen gives 300 - 50 - 20 =
    // 230.
    if (place.Width < 0) {
        const int32_t w = box[2];
        auto* page = new CString(kind, text, (screenW - w) / 2, 0, w, colour, character, nullptr);
        g_messageHandles.text = Add(page);
        if (CString* s = static_cast<CString*>(g_messageHandles.text.Get())) {
            const int32_t h = s->GetLayout().surface ? s->GetLayout().surface->GetHeight() : 0;
            s->SetPos(s->x, screenH / 2 - h / 2 - 20);
        }
    } else {
        g_messageHandles.text =
            Add(new CString(kind, text, place.X, place.Y, place.Width, colour, character, nullptr));
    }
}

void OpenMessageWindow(int32_t alternate) {
    // A window that is already open stays as it is, even if it was made with another `alternate`.
    if (!g_messageHandles.window) g_messageHandles.window = Add(new CMessageWindow(alternate));
}

void CloseMessageWindow() { CloseHandle(g_messageHandles.window); }

void OpenNameWindow() {
    const int32_t faceless = !FaceShown() || g_gameState.FaceHidden != 0 ? 1 : 0;
    const auto& l = g_gameDef.NameWindowLayout;
    if (auto* w = static_cast<CNameWindow*>(g_messageHandles.nameWindow.Get());
        w && w->Faceless() != faceless && (l[2] != l[4] || l[3] != l[5])) {
        CloseNameWindow();
        CloseNameText();
    }
    if (g_messageHandles.nameWindow) return;
    g_messageHandles.nameWindow = Add(new CNameWindow(faceless));
}

void CloseNameWindow() { CloseHandle(g_messageHandles.nameWindow); }
void CloseNameText() { CloseHandle(g_messageHandles.nameText); }
void CloseFace() { CloseHandle(g_messageHandles.face); }

void ClearMessageText() {
    CloseHandle(g_messageHandles.text);
    for (CObjectHandle& line : g_messageHandles.lines) CloseHandle(line);
    CloseHandle(g_systemUi.SelectMenuManagerHandle);
    // PlaceMessageLines counts from this number, so it must return to 0 along with the lines, or
    // the next page would lack its first ones.
    if (g_pMain) g_pMain->MessageLineCount = 0;
}

namespace {

void ForEachMessageObject(void (CObject::*act)()) {
    MessageHandles& h = g_messageHandles;
    for (CObjectHandle* o : {&h.window, &h.text, &h.nameWindow, &h.nameText, &h.face}) {
        if (CObject* p = o->Get()) (p->*act)();
    }
    for (CObjectHandle& line : h.lines) {
        if (CObject* p = line.Get()) (p->*act)();
    }
}

void ForEachGauge(void (CObject::*act)()) {
    // Kept apart from the message objects so that HideAllWindows and ShowAllWindows, which
    // ShowMessage uses, leave the gauges and the select menu as they are.
    for (CObjectHandle* o :
         {&g_messageHandles.voiceGauge, &g_messageHandles.autoGauge, &g_systemUi.SelectMenuManagerHandle}) {
        if (CObject* p = o->Get()) (p->*act)();
    }
}

}  // namespace

void HideAllWindows() { ForEachMessageObject(&CObject::Hide); }
void ShowAllWindows() { ForEachMessageObject(&CObject::Show); }

void HideGameWindows() {
    HideAllWindows();
    ForEachGauge(&CObject::Hide);
    if (g_pMain) g_pMain->RunHideWindowsHook();
}

void ShowGameWindows() {
    // Only the message windows may stay hidden here; the gauges and the hook run in either case.
    if (!KeepsWindowsHidden()) ShowAllWindows();
    ForEachGauge(&CObject::Show);
    if (g_pMain) g_pMain->RunShowWindowsHook();
}
