/*
 * Drives a software mixer by hand and checks the exact samples and cursor positions that come out.
 * Buffers come from the mixer, are filled between Lock and Unlock, and are started with Play; in
 * the mixer tests their cursors then advance as Mix pulls interleaved left and right 16-bit
 * frames. Positions, sizes and notification offsets are in bytes while Mix counts frames, so mono
 * 16-bit expectations carry a factor of two. The last two tests obtain the mixer from the sound
 * device instead and let that device do the mixing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <span>
#include <thread>
#include <vector>

#include "platform/event.h"
#include "platform/fake/manual_sound_device.h"
#include "platform/sound_buffer.h"
#include "platform/sound_device.h"
#include "platform/sound_mixer.h"

namespace {

using platform::SoundBuffer;
using platform::SoundFormat;
using platform::SoundMixer;

constexpr SoundFormat kMono16{1, 44100, 16};

// A mono 16-bit buffer holding sample i = 100 * (i + 1).
std::unique_ptr<SoundBuffer> RampBuffer(SoundMixer& mixer, uint32_t frames, SoundFormat format = kMono16) {
    auto buffer = mixer.CreateBuffer(format, frames * 2);
    std::span<uint8_t> a, b;
    // Locking the whole buffer from offset 0 leaves nothing to wrap, so every byte is in the first
    // span and the second can be ignored.
    EXPECT_TRUE(buffer->Lock(0, frames * 2, a, b));
    for (uint32_t i = 0; i < frames; ++i) {
        // The ramp lets a mixed value name its source frame: 4000 can only be frame 39. That holds
        // up to 327 frames; beyond that the product exceeds 32767 and wraps, so longer buffers
        // suit only tests that look at the cursor.
        const int16_t v = static_cast<int16_t>(100 * (i + 1));
        a[2 * i] = static_cast<uint8_t>(v & 0xFF);
        a[2 * i + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    EXPECT_TRUE(buffer->Unlock());
    return buffer;
}

std::vector<int16_t> Mix(SoundMixer& mixer, uint32_t frames) {
    // Output frame n has its left sample at index 2 * n and its right sample at 2 * n + 1.
    std::vector<int16_t> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundMixerTest, RefusesFormatsAndSizesOutsideTheRange) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    struct Row {
        const char* name;
        SoundFormat format;
        uint32_t bytes;
        bool made;
    };
    // The rate limits are tested on both sides at the bottom, 100 against 99. Three bytes is
    // refused even though it is a whole number of 8-bit mono frames.
    const Row rows[] = {
        {"8-bit mono", {1, 22050, 8}, 4, true},
        {"16-bit stereo", {2, 200000, 16}, 4, true},
        {"lowest rate", {1, 100, 16}, 100, true},
        {"rate below", {1, 99, 16}, 100, false},
        {"rate above", {1, 200001, 16}, 100, false},
        {"24-bit", {1, 44100, 24}, 96, false},
        {"three channels", {3, 44100, 16}, 96, false},
        {"no channels", {0, 44100, 16}, 96, false},
        {"three bytes", {1, 44100, 8}, 3, false},
        {"beyond the largest", {1, 44100, 8}, platform::kSoundBufferBytesMax + 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mixer->CreateBuffer(row.format, row.bytes) != nullptr, row.made);
    }
    // Each accepted buffer was a temporary destroyed within its own check, so a count above zero
    // would mean the mixer still counts dead buffers.
    EXPECT_EQ(mixer->BufferCount(), 0u);
}

TEST(SoundMixerTest, LockWrapsPastTheEndAndRefusesBadRanges) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto buffer = mixer->CreateBuffer({1, 22050, 8}, 16);
    std::span<uint8_t> a, b;
    // Eight bytes from offset 12 of a 16-byte buffer split in two: bytes 12 to 15 in the first
    // span, then bytes 0 to 3 in the second.
    ASSERT_TRUE(buffer->Lock(12, 8, a, b));
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(a[0], 128) << "8-bit buffers start silent";
    for (int i = 0; i < 4; ++i) a[i] = static_cast<uint8_t>(i + 1), b[i] = static_cast<uint8_t>(i + 11);
    std::span<uint8_t> c, d;
    EXPECT_FALSE(buffer->Lock(0, 4, c, d)) << "a second lock while one is held";
    ASSERT_TRUE(buffer->Unlock());
    EXPECT_FALSE(buffer->Unlock());

    ASSERT_TRUE(buffer->Lock(0, 16, a, b));
    EXPECT_EQ(b.size(), 0u);
    // The bytes are copied while the lock is still held, so the comparison does not read through
    // the spans after Unlock.
    const std::vector<uint8_t> whole(a.begin(), a.end());
    buffer->Unlock();
    EXPECT_EQ(whole, (std::vector<uint8_t>{11, 12, 13, 14, 128, 128, 128, 128, 128, 128, 128, 128, 1, 2, 3, 4}));

    struct Row {
        const char* name;
        uint32_t offset, bytes;
    };
    // A range may wrap but may not be longer than the buffer, and its offset must lie inside it,
    // so 16 is the first offset refused.
    for (const Row& row : {Row{"offset at the end", 16, 1}, Row{"no bytes", 0, 0}, Row{"more than the buffer", 0, 17}}) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(buffer->Lock(row.offset, row.bytes, a, b));
    }
}

TEST(SoundMixerTest, PlaysOnceToTheEndThenStopsAtZero) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto buffer = RampBuffer(*mixer, 100);
    buffer->Play(false);
    EXPECT_EQ(buffer->GetStatus(), platform::kSoundStatusPlaying);
    std::vector<int16_t> out = Mix(*mixer, 40);
    EXPECT_EQ(buffer->GetCurrentPosition(), 80u);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], 100) << "mono plays on both sides";
    EXPECT_EQ(out[2 * 39], 4000);
    // Frames 40 to 99 are still to play, so output frame 59 is the last source sample and the
    // other 40 frames must be filled with zeros.
    out = Mix(*mixer, 100);
    EXPECT_EQ(out[2 * 59], 10000) << "the last sample";
    EXPECT_EQ(out[2 * 60], 0) << "silence after the end";
    EXPECT_EQ(buffer->GetStatus(), 0u);
    EXPECT_EQ(buffer->GetCurrentPosition(), 0u);
}

TEST(SoundMixerTest, LoopsRoundAndStopKeepsTheCursor) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto buffer = RampBuffer(*mixer, 100);
    buffer->Play(true);
    EXPECT_EQ(buffer->GetStatus(), platform::kSoundStatusPlaying | platform::kSoundStatusLooping);
    std::vector<int16_t> out = Mix(*mixer, 150);
    // Output frame 120 is source frame 20 of the second pass, hence 2100. After 150 frames the
    // cursor is at frame 50, which is byte 100.
    EXPECT_EQ(out[2 * 120], 2100);
    EXPECT_EQ(buffer->GetCurrentPosition(), 100u);
    buffer->Stop();
    // Mixing goes on while the buffer is stopped, to show that only a playing buffer moves its
    // cursor.
    Mix(*mixer, 30);
    EXPECT_EQ(buffer->GetCurrentPosition(), 100u);
    // Play does not rewind: the next sample is frame 50 of the ramp, 5100.
    buffer->Play(false);
    out = Mix(*mixer, 1);
    EXPECT_EQ(out[0], 5100) << "resumes where it stopped";
    EXPECT_FALSE(buffer->SetCurrentPosition(200));
    EXPECT_TRUE(buffer->SetCurrentPosition(11));
    EXPECT_EQ(buffer->GetCurrentPosition(), 10u) << "taken down to a whole frame";
}

TEST(SoundMixerTest, VolumeAndPanAttenuateInHundredthsOfADecibel) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto buffer = mixer->CreateBuffer(kMono16, 200);
    std::span<uint8_t> a, b;
    buffer->Lock(0, 200, a, b);
    for (size_t i = 0; i < a.size(); i += 2) a[i] = 0x10, a[i + 1] = 0x27;  // 10000
    buffer->Unlock();
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
    EXPECT_FALSE(buffer->SetPan(10001));
    struct Row {
        const char* name;
        int32_t volume, pan;
        int16_t left, right;
    };
    // Gain is 10 to the power of value / 2000, so -602 gives about 0.5 and -2000 gives 0.1. Pan
    // only lowers the far side: 600 leaves the right at 10000 and takes the left down to 5012.
    const Row rows[] = {
        {"full", 0, 0, 10000, 10000},
        {"-6.02 dB is half", -602, 0, 5000, 5000},
        {"-20 dB is a tenth", -2000, 0, 1000, 1000},
        {"the bottom is silence", -10000, 0, 0, 0},
        {"pan left lowers the right", 0, -2000, 10000, 1000},
        {"pan right lowers the left", 0, 600, 5012, 10000},
        {"fully right", 0, 10000, 0, 10000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(buffer->SetVolume(row.volume));
        ASSERT_TRUE(buffer->SetPan(row.pan));
        EXPECT_EQ(buffer->GetVolume(), row.volume);
        buffer->SetCurrentPosition(0);
        buffer->Play(true);
        const std::vector<int16_t> out = Mix(*mixer, 1);
        // The computed gains are not exact, so a difference of one covers either way of rounding.
        EXPECT_NEAR(out[0], row.left, 1);
        EXPECT_NEAR(out[1], row.right, 1);
    }
}

TEST(SoundMixerTest, FrequencyResamplesAndZeroRestoresTheOriginal) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto buffer = RampBuffer(*mixer, 100);
    EXPECT_FALSE(buffer->SetFrequency(99));
    EXPECT_FALSE(buffer->SetFrequency(200001));
    // At half the mixer's rate each output frame advances half a source frame, so output frame 1
    // falls between 100 and 200 and is interpolated to 150.
    ASSERT_TRUE(buffer->SetFrequency(22050));
    EXPECT_EQ(buffer->GetFrequency(), 22050u);
    buffer->Play(false);
    std::vector<int16_t> out = Mix(*mixer, 4);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[2], 150) << "half way between two samples";
    EXPECT_EQ(out[4], 200);
    EXPECT_EQ(buffer->GetCurrentPosition(), 4u);
    // With the four frames already mixed this makes 200 output frames, just enough to use up 100
    // source frames at half speed.
    Mix(*mixer, 196);
    EXPECT_EQ(buffer->GetStatus(), 0u) << "half speed lasts twice as long";
    ASSERT_TRUE(buffer->SetFrequency(0));
    EXPECT_EQ(buffer->GetFrequency(), 44100u);
    ASSERT_TRUE(buffer->SetFrequency(88200));
    buffer->Play(false);
    out = Mix(*mixer, 2);
    EXPECT_EQ(out[2], 300) << "double speed skips every second sample";
}

TEST(SoundMixerTest, DuplicatesShareSamplesButNotState) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto source = RampBuffer(*mixer, 100);
    // Set before duplicating, so the copy's volume shows that it starts with the source's
    // settings; the later change shows that the two then go separate ways.
    source->SetVolume(-602);
    auto copy = source->Duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetVolume(), -602);
    EXPECT_EQ(mixer->BufferCount(), 2u);
    ASSERT_TRUE(copy->SetVolume(0));
    EXPECT_EQ(source->GetVolume(), -602);

    std::span<uint8_t> a, b;
    source->Lock(0, 2, a, b);
    // Sample 0 is rewritten after the copy was made. A copy with its own storage would still hold
    // 100 there.
    a[0] = 0x34, a[1] = 0x12;
    source->Unlock();
    source->Play(false);
    // Byte 20 is frame 10, so after five frames the copy stands at byte 30 while the source,
    // started from 0, stands at 10.
    copy->SetCurrentPosition(20);
    copy->Play(false);
    Mix(*mixer, 5);
    source->Stop();
    EXPECT_EQ(copy->GetStatus(), platform::kSoundStatusPlaying) << "stopping the source leaves the copy playing";
    EXPECT_EQ(copy->GetCurrentPosition(), 30u);
    EXPECT_EQ(source->GetCurrentPosition(), 10u);
    source.reset();
    copy->SetCurrentPosition(0);
    const std::vector<int16_t> out = Mix(*mixer, 1);
    EXPECT_EQ(out[0], 0x1234) << "the copy reads the samples written through the source, which it keeps alive";
}

TEST(SoundMixerTest, NotificationsFireAtOffsetsAndOnStop) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto buffer = RampBuffer(*mixer, 100);
    platform::Event half(false, false), start(false, false), stopped(false, false);
    // Offsets are in bytes, so 100 marks frame 50. The valid offsets end at 199, which is why a
    // mark at 200 is refused below.
    const platform::SoundNotification marks[] = {{0, &start}, {100, &half}, {platform::kSoundNotifyAtStop, &stopped}};
    ASSERT_TRUE(buffer->SetNotifications(marks));
    const platform::SoundNotification outside[] = {{200, &half}};
    EXPECT_FALSE(buffer->SetNotifications(outside));
    buffer->Play(true);
    EXPECT_FALSE(buffer->SetNotifications(marks)) << "not while playing";
    // Stops at frame 49, one short of the middle mark; the next two frames carry the cursor over
    // it.
    Mix(*mixer, 49);
    EXPECT_TRUE(platform::WaitForEvent(start, 0));
    EXPECT_FALSE(platform::WaitForEvent(half, 0));
    Mix(*mixer, 2);
    EXPECT_TRUE(platform::WaitForEvent(half, 0));
    // From frame 51 a further 100 frames wrap past offset 0 and cross frame 50 again, so both
    // marks must fire once more.
    Mix(*mixer, 100);
    EXPECT_TRUE(platform::WaitForEvent(start, 0)) << "each pass round the loop";
    EXPECT_TRUE(platform::WaitForEvent(half, 0));
    EXPECT_FALSE(platform::WaitForEvent(stopped, 0));
    buffer->Stop();
    EXPECT_TRUE(platform::WaitForEvent(stopped, 0));
    buffer->Play(false);
    Mix(*mixer, 100);
    EXPECT_TRUE(platform::WaitForEvent(stopped, 0)) << "the end of a single play is a stop";
}

TEST(SoundMixerTest, TheCursorCanBeReadWhileAnotherThreadMixes) {
    auto mixer = std::make_shared<SoundMixer>(44100);
    auto buffer = RampBuffer(*mixer, 44100);
    buffer->Play(true);
    std::atomic<bool> done{false};
    std::thread output([&] {
        std::vector<int16_t> out(2 * 64);
        for (int i = 0; i < 2000; ++i) mixer->Mix(out.data(), 64);
        // Set after the last Mix so that the reading loop overlaps the mixing for its whole
        // length.
        done = true;
    });
    uint32_t reads = 0;
    while (!done) {
        EXPECT_LT(buffer->GetCurrentPosition(), 88200u);
        EXPECT_EQ(buffer->GetCurrentPosition() % 2, 0u);
        // Changing the volume from this thread, between 0 and -99, puts a setter as well as the
        // getters in contention with Mix.
        buffer->SetVolume(-(static_cast<int32_t>(reads++ % 100)));
    }
    output.join();
    // 128000 frames are two full passes of 44100 plus 39800, so the cursor ends at byte 79600.
    // Reading it after the join makes the value exact.
    EXPECT_EQ(buffer->GetCurrentPosition(), (2000u * 64 % 44100) * 2);
}

TEST(SoundDeviceTest, TheNullOutputMovesCursorsInRealTime) {
    std::shared_ptr<SoundMixer> mixer = platform::GetSoundDevice().Open(44100);
    ASSERT_NE(mixer, nullptr);
    auto buffer = mixer->CreateBuffer(kMono16, 44100 * 2);
    buffer->Play(false);
    const auto start = std::chrono::steady_clock::now();
    // The five-second limit turns an output that never moves the cursor into a failed check
    // instead of a hang.
    while (buffer->GetCurrentPosition() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GT(buffer->GetCurrentPosition(), 0u);
    // The cursor has not run ahead of the clock (plus one wake-up period).
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(buffer->GetCurrentPosition() / 2, static_cast<uint32_t>((seconds + 0.05) * 44100));
    EXPECT_LT(waited, std::chrono::seconds(5));
    platform::GetSoundDevice().Close();
}

TEST(SoundDeviceTest, TheManualOutputCarriesPartFramesOverMilliseconds) {
    // Must be in place before Open, which then hands out the mixer that this device drives.
    platform::ScopedManualSoundDevice device;
    std::shared_ptr<SoundMixer> mixer = platform::GetSoundDevice().Open(44100);
    ASSERT_EQ(mixer.get(), device->Mixer());
    auto buffer = mixer->CreateBuffer(kMono16, 44100 * 2);
    buffer->Play(false);
    device->capturing = true;
    // 16 ms is 705.6 frames and 17 ms is 749.7. Dropping the fraction each time would give 705 +
    // 749 + 749 = 2203, so reaching 2205 needs the remainder carried over.
    for (uint32_t ms : {16u, 17u, 17u}) device->AdvanceMilliseconds(ms);
    EXPECT_EQ(buffer->GetCurrentPosition(), 2205u * 2) << "50 ms at 44.1 kHz, to the frame";
    EXPECT_EQ(device->captured.size(), 2205u * 2);
}

}  // namespace
