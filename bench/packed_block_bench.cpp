// Packed blocks as the settings file and the saves use them: whole blocks of
// a few sizes, and int32 arrays whose length comes from the block.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/file.h"

namespace {

// The timed loops run on files held in memory and go back to position 0 before each pass, so every
// pass handles the same block. The two reading benchmarks get their input from StoredBlock, which
// writes it through the same CFile class; the writing benchmark overwrites one buffer. Throughput
// is counted in unpacked bytes.
std::vector<uint8_t> Payload(size_t size) {
    std::vector<uint8_t> raw(size);
    uint32_t seed = 3;
    for (size_t i = 0; i < size; ++i) {
        // Mostly small values, as flag arrays and records hold.
        seed = seed * 214013u + 2531011u;
        // Bits 16 to 18 choose about one byte in eight, and the separate top bits give its value,
        // which may itself be 0.
        raw[i] = (seed >> 16) % 8 == 0 ? static_cast<uint8_t>(seed >> 24) : 0;
    }
    return raw;
}

// R, then the block, in an owned memory stream.
std::vector<uint8_t> StoredBlock(const std::vector<uint8_t>& raw) {
    CFile file;
    // Twice the raw size plus 1024 leaves room for data that packing does not shrink, even when
    // the block is tiny.
    file.OpenMemory(std::vector<uint8_t>(raw.size() * 2 + 1024));
    const auto n = static_cast<uint32_t>(raw.size());
    file.Write(&n, 4);
    file.WriteBlock(raw.data(), n);
    // The position after the writes is the stored size, so it must be taken before the rewind; the
    // unused tail stays out of the copy.
    std::vector<uint8_t> bytes(file.Tell());
    file.SetPosition(0);
    file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

void BM_ReadBlock(benchmark::State& state) {
    const auto raw = Payload(static_cast<size_t>(state.range(0)));
    const auto stored = StoredBlock(raw);
    std::vector<uint8_t> out(raw.size());
    CFile file;
    file.OpenView(stored);
    for (auto _ : state) {
        file.SetPosition(0);
        benchmark::DoNotOptimize(
            file.ReadBlock(static_cast<uint32_t>(out.size()), out.data(), true));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}
BENCHMARK(BM_ReadBlock)->Arg(2884)->Arg(655396)->Arg(4 << 20);

void BM_ReadArrayFromItsLength(benchmark::State& state) {
    // The argument counts int32 elements, so 1000 means a payload of 4000 bytes.
    const auto raw = Payload(static_cast<size_t>(state.range(0)) * 4);
    const auto stored = StoredBlock(raw);
    CFile file;
    file.OpenView(stored);
    std::vector<int32_t> v;
    for (auto _ : state) {
        file.SetPosition(0);
        // Emptying the vector keeps its capacity, so later passes can reuse the memory.
        v.clear();
        benchmark::DoNotOptimize(file.ReadArrayUpTo(v, static_cast<size_t>(state.range(0))));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}
BENCHMARK(BM_ReadArrayFromItsLength)->Arg(1000)->Arg(300000);

void BM_WriteBlock(benchmark::State& state) {
    const auto raw = Payload(static_cast<size_t>(state.range(0)));
    CFile file;
    file.OpenMemory(std::vector<uint8_t>(raw.size() * 2 + 1024));
    for (auto _ : state) {
        // Without the rewind, each block would land behind the last and run towards the buffer's
        // end.
        file.SetPosition(0);
        benchmark::DoNotOptimize(file.WriteBlock(raw.data(), static_cast<uint32_t>(raw.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}
BENCHMARK(BM_WriteBlock)->Arg(2884)->Arg(655396);

}  // namespace
