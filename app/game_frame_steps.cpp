#include "app/game_frame_steps.h"

#include "app/input_poll.h"
#include "app/main.h"
#include "app/present_frame.h"
#include "audio/sound_handles.h"
#include "graphics/draw.h"
#include "sysui/system_ui.h"

void GameFrameSteps::PollInput() { ::PollInput(); }

bool GameFrameSteps::MoviePlaying() { return IsMoviePlaying(); }

bool GameFrameSteps::EditingSaveComment() { return IsSaveCommentBoxOpen(); }

// While the comment editor is open the game stands still; its frames go on
// being drawn, with the editor over them.
void GameFrameSteps::Update() {
    if (g_pMain && !EditingSaveComment()) g_pMain->Update();
}

void GameFrameSteps::Render() {
    if (g_pMain) g_pMain->Render();
}

void GameFrameSteps::Present() { PresentFrame(); }

void GameFrameSteps::WaitFrame() {
    if (g_pDraw) g_pDraw->WaitFrame();
}
