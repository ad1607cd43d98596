#pragma once
#include <array>
#include <cstdint>

#include "core/system_button_table.h"
#include "sysui/system_mode.h"

// The state of the player's system that the main game object, the script
// commands and the menus share.

// The action awaiting confirmation, and the answer: set when the player
// approved it, or when no question was asked.
inline ConfirmAction g_confirmAction = ConfirmAction::None;
inline uint8_t ConfirmedFlag = 0;

// What the pending-flow mode runs next.
inline PendingFlow g_pendingFlow = PendingFlow::LoadSlot;

// Auto or skip mode was started by the player, so leaving a hidden window, a
// menu or a choice returns to it.
inline uint8_t AutoModeFlag = 0;
inline uint8_t SkipModeFlag = 0;
// The names the main game object's mode machine knows them by.
inline uint8_t& g_resumeAuto = AutoModeFlag;
inline uint8_t& g_resumeSkip = SkipModeFlag;

// The open menu: 0 none, 1 backlog, 2 save list, 4 load list, 8 config.
inline int32_t SystemMenuType = 0;
// The save list's edit mode: 0 normal, 1 move, 2 delete, 3 comment.
inline int32_t SaveListEditMode = 0;
// The galleries that are open, as their tab buttons set them.
inline std::array<int32_t, 5> GalleryEnabled{};
// The save chosen as the source of a move; -1 = none.
inline int32_t SaveMoveSource = -1;

