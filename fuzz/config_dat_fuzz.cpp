// The player's settings file "Save\Config.dat": the version, the title, the
// packed settings block and the ten packed vectors, read against a small
// definition whose tables give the vectors their lengths.
#include "core/definition_tables.h"
#include "core/player_settings.h"
#include "core/user_vectors.h"
#include "fuzz_support.h"
#include "platform/fake/fake_message_boxes.h"

namespace {

platform::FakeMessageBoxes g_boxes;

bool PrepareDefinition() {
    CharacterTable.resize(4);
    CGTable.resize(6);
    SceneTable.resize(3);
    BGMTable.resize(2);
    MascotTable.resize(2);
    EventTable.resize(3);
    TextColorGroupTable.resize(2);
    FlagButtonTable.resize(2);
    FlagButtonTable[1].flagIndex = 7;
    FlagButtonTable[1].defaultValue = 1;
    SizeUserVectors();
    platform::SetMessageBoxes(&g_boxes);
    g_userFolder = ScratchFolder::Get().EnginePath() + "\\";
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = PrepareDefinition();
    (void)prepared;
    ScratchFolder::Get().Write("Save/Config.dat", Bytes(data, size));
    ReadConfigDat();
    g_boxes.shown.clear();
    return 0;
}
