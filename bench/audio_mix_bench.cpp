// The mixer's cost: 32 playing buffers, each resampled from its own rate,
// with volume and pan, into 44.1 kHz stereo. Real time asks for one second
// of output per second; the goal is under 1 % of one core, that is under
// 10 ms per mixed second (the "core_percent" counter).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/sound_buffer.h"
#include "platform/sound_mixer.h"

namespace {

void BM_Mix32BuffersIntoOneSecond(benchmark::State& state) {
    auto mixer = std::make_shared<platform::SoundMixer>(44100);
    std::vector<std::unique_ptr<platform::SoundBuffer>> buffers;
    for (int i = 0; i < 32; ++i) {
        const platform::SoundFormat format{static_cast<uint16_t>(1 + i % 2), i % 3 == 0 ? 22050u : 44100u,
                                           static_cast<uint16_t>(i % 4 == 3 ? 8 : 16)};
        const uint32_t bytes = format.samplesPerSecond * format.BlockAlign();  // one second
        auto buffer = mixer->CreateBuffer(format, bytes);
        std::span<uint8_t> a, b;
        buffer->Lock(0, bytes, a, b);
        for (size_t k = 0; k < a.size(); ++k) a[k] = static_cast<uint8_t>(k * 37 + i);
        buffer->Unlock();
        // Rates that never divide the output's, so every frame interpolates.
        buffer->SetFrequency(format.samplesPerSecond * (90 + static_cast<uint32_t>(i)) / 100);
        buffer->SetVolume(-300 - 20 * i);
        buffer->SetPan(-1000 + 60 * i);
        buffer->Play(true);
        buffers.push_back(std::move(buffer));
    }
    // The SDL callback asks for 1024 frames at a time.
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (uint32_t done = 0; done < 44100; done += 1024) mixer->Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of work per mixed second, times 100.
    state.counters["core_percent"] = benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32BuffersIntoOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
