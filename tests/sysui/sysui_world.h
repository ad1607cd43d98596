#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "app/app_globals.h"
#include "app/main.h"
#include "core/definition_tables.h"
#include "core/system_button_table.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/system_button_registry.h"

// A main game object with the fixed button ids defined and none of them on
// screen. Buttons are added by id and kind; the generated groups can be
// numbered as the button table's build numbers them. Everything a test
// changes of the player's system is put back afterwards.
class SysuiWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameGlobals();
        savedTable_ = SystemButtonTable;
        SystemButtonTable.assign(SystemButtonId::FixedCount, SystemButtonDef{});
        SystemButtonRegistry.assign(SystemButtonTable.size(), CObjectHandle{});
        g_pMain = &main_;
    }

    void TearDown() override {
        g_pMain = nullptr;
        ResetGameGlobals();
        buttons_.clear();
        SystemButtonTable = savedTable_;
        UseGroups(0, 0, 0, 0);
    }

    // The generated groups after the fixed ids, without gaps: four buttons
    // per text-colour group, two per voice switch, system voice and mascot.
    static void UseGroups(int32_t colourGroups, int32_t voiceSwitches, int32_t systemVoices, int32_t mascots) {
        FirstColourButtonId = SystemButtonId::FixedCount;
        FirstVoiceSwitchButtonId = FirstColourButtonId + 4 * colourGroups;
        FirstSystemVoiceButtonId = FirstVoiceSwitchButtonId + 2 * voiceSwitches;
        FirstMascotButtonId = FirstSystemVoiceButtonId + 2 * systemVoices;
        FirstFlagButtonId = FirstMascotButtonId + 2 * mascots;
    }

    // A live button of that id: its row of the table takes the kind, and the
    // registry holds it under its number.
    CButton& AddButton(int32_t id, int32_t kind, SystemModeMask modes = SystemMode::Play,
                       WaitStateMask waits = kEveryWait) {
        const auto slot = static_cast<size_t>(id);
        if (SystemButtonTable.size() <= slot) SystemButtonTable.resize(slot + 1);
        if (SystemButtonRegistry.size() <= slot) SystemButtonRegistry.resize(slot + 1);
        SystemButtonTable[slot].kind = kind;
        CButton& button = buttons_.emplace_back(kind, modes, waits);
        button.SetNumber(id);
        SystemButtonRegistry[slot] = &button;
        return button;
    }

    CMain main_;

private:
    std::vector<SystemButtonDef> savedTable_;
    std::deque<CButton> buttons_;
};
