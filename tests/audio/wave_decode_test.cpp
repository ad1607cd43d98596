/*
 * Checks the PCM, MS-ADPCM and Ogg decoders, which all open a CFile and then hand out PCM bytes
 * through Read. Most inputs are built byte by byte in memory, so chunk sizes and block headers can
 * be wrong in one chosen way. The sox tests compare whole decoded files with sox's own decoder or
 * with vorbisfile, and are skipped when sox cannot make the file. ReadAll joins the two halves: it
 * sizes its buffer from DecodedBytes and keeps only what Read delivered.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/wave_decode_adpcm.h"
#include "audio/wave_decode_ogg.h"
#include "audio/wave_decode_pcm.h"
#include "audio_fixture.h"
#include "core/file.h"
#include "support/scoped_temp_folder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// DecodedBytes may be more than the data really yields, so the result is cut to the count Read
// returns; a negative count becomes an empty result. Reading starts at the decoder's current
// position.
std::vector<uint8_t> ReadAll(CWaveDecode& decoder) {
    std::vector<uint8_t> out(static_cast<size_t>(decoder.DecodedBytes()));
    out.resize(static_cast<size_t>(std::max(decoder.Read(out.data(), static_cast<int32_t>(out.size())), 0)));
    return out;
}

TEST(WaveDecodePcmTest, StepsOverChunksByTheirExactSizes) {
    const std::string samples = U16(1) + U16(2) + U16(3);
    // An odd-sized chunk with no pad byte, then the format, a LIST chunk and
    // the data.
    const std::string file =
        Riff(Chunk("junk", "abc") + PcmFormat(1, 22050, 16) + Chunk("LIST", "INFOxy") + Chunk("data", samples));
    // Declared before the CFile, so the bytes outlive the file opened over them.
    const std::vector<uint8_t> bytes = Bytes(file);
    CFile f;
    f.OpenView(bytes);
    CWaveDecodePCM pcm;
    ASSERT_TRUE(pcm.Open(&f));
    EXPECT_EQ(pcm.Format().samplesPerSec, 22050u);
    EXPECT_EQ(pcm.Format().blockAlign, 2);
    EXPECT_EQ(pcm.DecodedBytes(), 6);
    // The data chunk comes last, so its 6 bytes are the last 6 of the file. A reader that rounded
    // the 3-byte junk chunk up to 4 would already have missed the format chunk.
    EXPECT_EQ(pcm.DataStart(), static_cast<int32_t>(file.size() - 6));
    EXPECT_EQ(AsInt16(ReadAll(pcm)), (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(pcm.Tell(), 6);
    // Seek and Tell count bytes from the start of the data, not of the file: byte 2 is the second
    // 16-bit sample.
    ASSERT_TRUE(pcm.Seek(2));
    int16_t second = 0;
    EXPECT_EQ(pcm.Read(&second, 2), 2);
    EXPECT_EQ(second, 2);
}

TEST(WaveDecodePcmTest, RefusesWhatIsNotASmallFormatRiffWave) {
    const std::string data = Chunk("data", "abcd");
    struct Row {
        const char* name;
        std::string file;
    };
    // In the last row the size 0xFFFFFFF0 is -16 as a signed 32-bit number; added to the position
    // in 32 bits it would step backwards instead of past the end.
    const Row rows[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + U32(4) + "WAVE" + PcmFormat(1, 8000, 8) + data},
        {"not WAVE", "RIFF" + U32(4) + "AVI " + PcmFormat(1, 8000, 8) + data},
        {"format above 18 bytes", Riff(PcmFormat(1, 8000, 8, 20) + data)},
        {"no format", Riff(data)},
        {"no data", Riff(PcmFormat(1, 8000, 8))},
        {"a chunk size past the end", Riff(ChunkSized("junk", 0xFFFFFFF0u, "") + PcmFormat(1, 8000, 8) + data)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> bytes = Bytes(row.file);
        CFile f;
        f.OpenView(bytes);
        CWaveDecodePCM pcm;
        EXPECT_FALSE(pcm.Open(&f));
    }
}

TEST(WaveDecodeTest, LoopedReadsWrapOnceAtTheLoopEnd) {
    // At 8 bits mono a sample is one byte, and each digit names its own offset, so the expected
    // text shows which offsets were read.
    const std::vector<uint8_t> bytes = Bytes(PcmWave(1, 8000, 8, "0123456789"));
    struct Row {
        const char* name;
        int32_t from;
        uint32_t loopEnd, n, loopStart;
        const char* expected;
        bool wrapped;
    };
    // Across the end: from 6 only 2 of the 5 bytes lie before loop end 8, giving "67", and the
    // other 3 come from loop start 1, giving "123". A read that ends exactly on the loop end does
    // not wrap yet; the next one does, taking nothing before the end. A position already beyond
    // the loop end is never pulled back.
    const Row rows[] = {
        {"inside the loop", 2, 8, 4, 1, "2345", false},
        {"exactly to the end", 4, 8, 4, 1, "4567", false},
        {"across the end", 6, 8, 5, 1, "67123", true},
        {"at the end: all from the start", 8, 8, 3, 2, "234", true},
        {"past the end: on unwrapped", 9, 8, 1, 0, "9", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CFile f;
        f.OpenView(bytes);
        CWaveDecodePCM pcm;
        ASSERT_TRUE(pcm.Open(&f));
        ASSERT_TRUE(pcm.Seek(row.from));
        // Filled with a character the data does not hold, so a byte left unwritten shows up in the
        // comparison.
        std::string out(row.n, '?');
        EXPECT_EQ(ReadLooped(row.loopEnd, row.n, pcm, reinterpret_cast<uint8_t*>(out.data()), row.loopStart),
                  row.wrapped);
        EXPECT_EQ(out, row.expected);
    }
}

TEST(WaveDecodeTest, StatedDataSizesAreCutToWhatTheFileHolds) {
    const std::string pcmFile = Riff(PcmFormat(1, 8000, 8) + ChunkSized("data", 0xFFFFFFF0u, "abcdefgh"));
    std::vector<uint8_t> bytes = Bytes(pcmFile);
    CFile f;
    f.OpenView(bytes);
    CWaveDecodePCM pcm;
    ASSERT_TRUE(pcm.Open(&f));
    EXPECT_EQ(pcm.DecodedBytes(), 8);
    EXPECT_EQ(ReadAll(pcm).size(), 8u);

    // The fields in order: format tag 2, one channel, sample rate, bytes per second, 256-byte
    // blocks, 4 bits, 32 extra bytes, 500 samples per block and a coefficient count of 0. The 500
    // is 2 header samples plus two for each of the 256 - 7 remaining bytes.
    const std::string adpcmFormat = U16(2) + U16(1) + U32(8000) + U32(4096) + U16(256) + U16(4) + U16(32) +
                                    U16(500) + U16(0);
    const std::string adpcmFile = Riff(Chunk("fmt ", adpcmFormat) + ChunkSized("data", 0x80000000u, std::string("\x00\x10\x00", 3)));
    // This replaces the bytes the file was opened over, so the file is opened again at once and
    // the PCM decoder is not read after this point.
    bytes = Bytes(adpcmFile);
    f.OpenView(bytes);
    CWaveDecodeADPCM adpcm;
    ASSERT_TRUE(adpcm.Open(&f));
    EXPECT_EQ(adpcm.DataBytes(), 3);
    // An upper bound of four PCM bytes per stored byte: 3 x 4 = 12. What is really decoded can be
    // less, here nothing, as a mono header alone takes 7 bytes.
    EXPECT_EQ(adpcm.DecodedBytes(), 12);
    EXPECT_EQ(ReadAll(adpcm).size(), 0u) << "three bytes hold no whole block header";

    // No data at all decodes to nothing, and reading it stays defined.
    const std::string emptyFile = Riff(Chunk("fmt ", adpcmFormat) + Chunk("data", ""));
    bytes = Bytes(emptyFile);
    f.OpenView(bytes);
    CWaveDecodeADPCM empty;
    ASSERT_TRUE(empty.Open(&f));
    EXPECT_EQ(empty.DataBytes(), 0);
    EXPECT_EQ(ReadAll(empty).size(), 0u);
}

// A mono block: predictor, delta, first and second sample, then the nibbles.
std::string MonoBlock(uint8_t predictor, int16_t delta, int16_t first, int16_t second, std::string nibbles) {
    // A header of 1 + 2 + 2 + 2 = 7 bytes. The first sample is the newer of the two, so the
    // decoder puts out the second before it.
    return std::string(1, static_cast<char>(predictor)) + U16(static_cast<uint16_t>(delta)) +
           U16(static_cast<uint16_t>(first)) + U16(static_cast<uint16_t>(second)) + nibbles;
}

std::vector<uint8_t> Span(const std::string& s) { return {s.begin(), s.end()}; }

TEST(WaveDecodeAdpcmTest, DecodesTheHeaderSamplesThenTheNibbles) {
    // Predictor 0 (coefficients 256, 0): each sample is the last plus
    // delta x nibble; nibble 1 keeps the delta at its floor of 16, nibble 15
    // (-1) too.
    const std::vector<uint8_t> block = Span(MonoBlock(0, 16, 100, 50, "\x1F"));
    // The high nibble comes first: 100 + 16 x 1 = 116, then 116 + 16 x -1 = 100.
    EXPECT_EQ(CWaveDecodeADPCM::DecodeBlocks(block, 1, 4), (std::vector<int16_t>{50, 100, 116, 100}));
    // Predictor 1 (512, -256) continues the slope; nibble 7 grows the delta
    // by 614 / 256 after using it.
    const std::vector<uint8_t> slope = Span(MonoBlock(1, 100, 300, 200, "\x77"));
    // First 2 x 300 - 200 + 7 x 100 = 1100. The delta becomes 100 x 614 / 256 = 239, cut to a
    // whole number, and then 2 x 1100 - 300 + 7 x 239 = 3573.
    EXPECT_EQ(CWaveDecodeADPCM::DecodeBlocks(slope, 1, 4), (std::vector<int16_t>{200, 300, 1100, 3573}));
}

TEST(WaveDecodeAdpcmTest, BlocksFollowOneAnotherAndStopEarlyWithoutFailing) {
    // 7 header bytes and 249 nibble bytes make 256, holding 2 + 2 x 249 = 500 samples.
    const std::string full = MonoBlock(0, 16, 0, 0, std::string(249, '\x11'));
    ASSERT_EQ(full.size(), 256u);
    struct Row {
        const char* name;
        std::string data;
        int32_t channels, samplesPerBlock;
        size_t samples;
    };
    // DecodeBlocks is given no block size, so the samples per block decide where the next header
    // starts. The cut block still yields its 2 header samples and 20 nibbles. In the stereo row a
    // 14-byte header gives two frames and two bytes give two more, 4 frames or 8 samples. The
    // three-channel row has the 21 bytes three headers would need, so it is the channel count that
    // stops it.
    const Row rows[] = {
        {"a 256-byte block of 500 samples", full, 1, 500, 500},
        {"then a block cut short", full + MonoBlock(0, 16, 0, 0, std::string(10, '\x11')), 1, 500, 500 + 2 + 20},
        {"a header that does not fit", full + std::string("\x00\x10\x00", 3), 1, 500, 500},
        {"predictor 7 stops", full + MonoBlock(7, 16, 0, 0, std::string(249, '\x11')), 1, 500, 500},
        {"stereo: one frame per byte", std::string("\x00\x00", 2) + U16(16) + U16(16) + U16(1) + U16(2) + U16(3) +
                                           U16(4) + "\x12\x34",
         2, 4, 8},
        {"no samples per block: headers only", MonoBlock(0, 16, 5, 6, "") + MonoBlock(0, 16, 7, 8, ""), 1, 0, 4},
        {"three channels: nothing", std::string(21, '\0'), 3, 4, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> data = Span(row.data);
        const std::vector<int16_t> pcm = CWaveDecodeADPCM::DecodeBlocks(data, row.channels, row.samplesPerBlock);
        EXPECT_EQ(pcm.size(), row.samples);
        // The same factor of four as DecodedBytes, so a buffer of that size has room for all that
        // is decoded. A 7-byte mono header gives 4 PCM bytes and each nibble byte gives 4.
        EXPECT_LE(pcm.size() * 2, data.size() * 4) << "never more than four PCM bytes per byte";
    }
}

// A damaged block whose step only grows (nibble 7 again and again from the
// largest stored delta) stays defined, the samples held at full scale; the
// sanitizer build checks the arithmetic.
TEST(WaveDecodeAdpcmTest, AStepThatGrowsWithoutEndStaysDefined) {
    // 2000 bytes hold 4000 nibbles, and with the 2 header samples that is 4002. Each nibble 7
    // multiplies the step by about 2.4, so without a limit it would leave the 32-bit range at the
    // 13th.
    const std::vector<uint8_t> block = Span(MonoBlock(0, 32767, 0, 0, std::string(2000, '\x77')));
    const std::vector<int16_t> pcm = CWaveDecodeADPCM::DecodeBlocks(block, 1, 4002);
    ASSERT_EQ(pcm.size(), 4002u);
    EXPECT_EQ(pcm.back(), 32767);
}

// sox encodes and decodes MS-ADPCM on its own; our decoder must give what
// sox's decoder gives.
TEST(WaveDecodeAdpcmTest, DecodesWhatSoxEncodesAsSoxDecodesIt) {
    ScopedTempFolder folder;
    const auto dir = folder.Path();
    for (const char* layout : {"-c 1 -r 22050", "-c 2 -r 44100"}) {
        SCOPED_TRACE(layout);
        const auto adpcm = dir / "adpcm.wav";
        const auto raw = dir / "decoded.raw";
        // Failing to make the file skips the test; once it exists, a failure to decode it is a
        // real one.
        if (!RunSox(std::string("-n ") + layout + " -e ms-adpcm " + adpcm.string() +
                    " synth 0.3 sine 440:1200 sine 300 vol 0.7")) {
            GTEST_SKIP() << "sox is not installed";
        }
        // Headerless signed 16-bit little-endian samples, the same layout the decoder puts out.
        ASSERT_TRUE(RunSox(adpcm.string() + " -t raw -e signed -b 16 -L " + raw.string()));
        const std::vector<uint8_t> file = ReadHostFile(adpcm);
        const std::vector<int16_t> expected = AsInt16(ReadHostFile(raw));
        ASSERT_FALSE(expected.empty());

        CFile f;
        f.OpenView(file);
        CWaveDecodePCM pcm;
        EXPECT_FALSE(pcm.Open(&f)) << "its 50-byte format chunk is not for the PCM reader";
        // The refused Open has already read into the file, so the next decoder is given it from
        // the start again.
        f.SetPosition(0);
        CWaveDecodeADPCM decoder;
        ASSERT_TRUE(decoder.Open(&f)) << "its fact chunk is stepped over";
        const std::vector<int16_t> got = AsInt16(ReadAll(decoder));
        // sox stops at the sample count of the fact chunk; the last block may
        // hold padding beyond it.
        ASSERT_GE(got.size(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin()));
    }
}

// libvorbisenc (through sox) makes the file; our reader over a CFile must
// give exactly what vorbisfile reading the same file from disk gives.
TEST(WaveDecodeOggTest, ReadsThroughTheStreamWhatVorbisfileReadsFromDisk) {
    ScopedTempFolder folder;
    const auto path = folder.Path() / "tone.ogg";
    if (!RunSox("-n -c 2 -r 32000 " + path.string() + " synth 0.5 sine 500 sine 700")) {
        GTEST_SKIP() << "sox is not installed";
    }
    OggVorbis_File reference;
    ASSERT_EQ(ov_fopen(path.string().c_str(), &reference), 0);
    std::vector<uint8_t> expected;
    char chunk[4096];
    int section = 0;
    // One ov_read call returns only part of the stream, so it is repeated until 0 at the end or a
    // negative error. The arguments ask for little-endian, 2-byte, signed samples.
    for (long n; (n = ov_read(&reference, chunk, sizeof chunk, 0, 2, 1, &section)) > 0;) {
        expected.insert(expected.end(), chunk, chunk + n);
    }
    ov_clear(&reference);

    const std::vector<uint8_t> file = ReadHostFile(path);
    CFile f;
    f.OpenView(file);
    CWaveDecodeOgg ogg;
    ASSERT_TRUE(ogg.Open(&f));
    EXPECT_EQ(ogg.Format().channels, 2);
    EXPECT_EQ(ogg.Format().samplesPerSec, 32000u);
    EXPECT_EQ(ogg.Format().blockAlign, 4);
    // The stated size only has to be large enough, as ReadAll trims to what was read.
    EXPECT_GE(ogg.DecodedBytes(), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(ReadAll(ogg), expected);
    // 4000 bytes are frame 1000 at 4 bytes a frame, well inside the half second of about 64,000
    // bytes.
    ASSERT_TRUE(ogg.Seek(4000));
    EXPECT_EQ(ogg.Tell(), 4000);
}

TEST(WaveDecodeOggTest, RefusesWhatVorbisfileCannotOpen) {
    // A complete WAV, so it is refused for its kind and not for being cut short.
    const std::vector<uint8_t> bytes = Span(PcmWave(1, 8000, 8, "abcd"));
    CFile f;
    f.OpenView(bytes);
    CWaveDecodeOgg ogg;
    EXPECT_FALSE(ogg.Open(&f));
    EXPECT_TRUE(f.IsOpen()) << "the stream stays open for the next reader";
}

}  // namespace
