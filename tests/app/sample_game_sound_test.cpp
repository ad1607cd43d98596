#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main.h"
#include "audio/wave.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "sample_game.h"
#include "script/command_dispatcher.h"
#include "script/script_command.h"
#include "support/scoped_temp_folder.h"

namespace {

int32_t WaitForClick(const CommandCall&) {
    g_pMain->SetWait(WaitState::Click);
    return 0;
}

// sox's own decoding of a built sound, resampled to the mixer's 44.1 kHz
// stereo: the reference the capture is held to.
std::vector<double> Reference(const std::filesystem::path& sound, const std::filesystem::path& folder) {
    const std::filesystem::path raw = folder / (sound.stem().string() + ".raw");
    const std::string command =
        "sox " + sound.string() + " -r 44100 -c 2 -t raw -e signed -b 16 -L " + raw.string() + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<double> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

double Gain(int32_t volume) {
    const int32_t hundredths = CWave::VolumeToBuffer(volume, g_masterVolume);
    return hundredths <= -10000 ? 0.0 : std::pow(10.0, hundredths / 2000.0);
}

// The sample game's start, with the sound output moved by hand as the
// stepped clock will move it: its script plays the menu chime and the
// guide's greeting, and the mix holds both at the player's volumes.
TEST(SampleGameSoundTest, TheStartScriptsChimeAndGreetingAreInTheMix) {
    ScopedSampleGame game;
    ScopedPlatformFakes fakes;
    ASSERT_TRUE(game.Ready()) << "the demo_game target builds the sample game";
    ASSERT_TRUE(LoadGameDefinition("System.dat"));
    const CommandBody saved = ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::ClickWait), &WaitForClick);
    // The opening movie before them is not this test's.
    const CommandBody savedMovie = ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::PlayMovie),
                                                      +[](const CommandCall&) -> int32_t { return 0; });
    g_pMain = new CMain();
    ASSERT_TRUE(g_pMain->Init(false));

    platform::ManualSoundDevice& device = *fakes.sound;
    device.capturing = true;
    device.AdvanceMilliseconds(100);
    for (int16_t s : device.captured) ASSERT_EQ(s, 0) << "nothing plays before the script runs";
    device.captured.clear();

    // The script starts both, then waits out the tour's timed page.
    g_pMain->UpdateWaitState();
    ASSERT_EQ(g_pMain->Wait, WaitState::Time);
    // One second in frames of 16, 17 and 17 ms.
    for (int i = 0; i < 20; ++i) {
        for (uint32_t ms : {16u, 17u, 17u}) device.AdvanceMilliseconds(ms);
    }
    ASSERT_EQ(device.captured.size(), 44100u * 2);

    ScopedTempFolder scratch;
    const std::filesystem::path built = std::filesystem::path(VEMRA_BINARY_DIR) / "demo" / "sounds";
    const std::vector<double> chime = Reference(built / "Se" / "SystemSE_Menu.ogg", scratch.Path());
    const std::vector<double> voice = Reference(built / "Voice" / "SystemVoice0001.wav", scratch.Path());
    if (chime.empty() || voice.empty()) GTEST_SKIP() << "sox is not installed";
    const double chimeGain = Gain(g_settings[SettingId::SystemSEVolume] * 8);
    const double voiceGain = Gain(g_settings[SettingId::SystemVoiceVolume] * 8);
    ASSERT_GT(chimeGain, 0.0);
    ASSERT_GT(voiceGain, 0.0);

    // Linear interpolation against sox's band-limited resampler: the two
    // agree to within a few percent of full scale sample by sample, and the
    // overall error is far below the signal.
    double error = 0, signal = 0, worst = 0;
    for (size_t i = 0; i < device.captured.size(); ++i) {
        double expected = 0;
        if (i < chime.size()) expected += chime[i] * chimeGain;
        if (i < voice.size()) expected += voice[i] * voiceGain;
        const double got = device.captured[i];
        error += (got - expected) * (got - expected);
        signal += expected * expected;
        worst = std::max(worst, std::abs(got - expected));
    }
    EXPECT_GT(signal, 0.0);
    EXPECT_LT(error, signal * 0.01) << "the mix is the two sounds at their volumes";
    EXPECT_LT(worst, 0.05 * 32768);
    // Both are over well within the second: the end of the capture is silent.
    for (size_t i = device.captured.size() - 2000; i < device.captured.size(); ++i) ASSERT_EQ(device.captured[i], 0);

    delete g_pMain;
    g_pMain = nullptr;
    ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::ClickWait), saved);
    ReplaceCommandBody(static_cast<int32_t>(ScriptCommand::PlayMovie), savedMovie);
}

}  // namespace
