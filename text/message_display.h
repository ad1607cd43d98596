#pragma once
#include <cstdint>
#include <string_view>

#include "graphics/pixel32.h"
#include "scene/object.h"
#include "text/message_handles.h"

// The message logic's services to the rest of the game. The per-frame
// advance is the main game object's (CMain::UpdateMessage).

// Show or hide the message display (window, name, face, lines and texts)
// and the choice menu, and run the show or hide hook script.
void ShowGameWindows();
void HideGameWindows();
// Show or Hide on each object of the message display alone, no hooks.
void ShowAllWindows();
void HideAllWindows();

// Puts a message on the page: its text block (in the window, or on the
// screen without one), the speaker's face, the new expression of the
// speaker's stand records and the name window with the decorated name.
// picture -2: the picture of the stand showing this character; below 0 no
// face.
void ShowMessage(int32_t kind, int32_t character, int32_t picture, std::string_view name, std::string_view text);

// A message window unless one is open; alternate picks the alternate frame.
void OpenMessageWindow(int32_t alternate);
void CloseMessageWindow();
// The name window for the face now shown (or not), made again when the
// face came or went and the two layouts place it differently.
void OpenNameWindow();
void CloseNameWindow();
void CloseNameText();
void CloseFace();
// The page's text, its lines and an open choice menu.
void ClearMessageText();

// The colour of a character's text: the shared colour when the player asks
// for it; an index outside the table gives white.
Pixel32 CharacterTextColour(int32_t character);

// Frames of auto mode's wait on the page on screen: longer for more text,
// shorter at a higher auto speed.
int32_t AutoDelayFrames();
// The same wait after a page of `bytes` bytes of text.
int32_t AutoDelayFramesFor(int64_t bytes);

// Height of the face picture, set at start-up and read by the backlog.
inline int32_t g_faceImageHeight = 0;
