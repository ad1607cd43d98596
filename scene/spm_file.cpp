/*
 * Converts between the stored bytes of a sprite set and its tables in memory. ReadSpm goes through
 * the file once from front to back, so the order of its reads is the format itself, and WriteSpm
 * must emit the same order. Both hand a small Int-taking visitor to VisitFields, which keeps the
 * field order of the fixed records the same on both sides. Reading also checks pattern indices and
 * sums animation lengths, neither of which is stored.
 */
#include "scene/spm_file.h"

#include <algorithm>
#include <climits>

#include "core/file.h"

namespace {

// Reads stored integers; past the end of the data every field reads 0.
class SpmReader {
public:
    explicit SpmReader(CFile& file) : file_(file) {}
    // The cast keeps the bit pattern, so stored 0xFFFFFFFF reads as -1.
    void Int(int32_t& value) { value = static_cast<int32_t>(file_.ReadUInt32()); }
    int32_t Int() {
        int32_t value = 0;
        Int(value);
        return value;
    }
    template <class Record>
    Record ReadRecord() {
        Record r;
        // VisitFields calls Int on this reader once for each field, so a field added to its list
        // is read and written without a change here.
        VisitFields(r, *this);
        return r;
    }
    // Records are made only while bytes are left: whatever a count says, the
    // work and memory of a load stay in proportion to the file, and a record
    // begun before the end reads its missing fields as 0.
    bool More(int32_t done, int32_t count) const { return done < count && file_.Tell() < file_.Size(); }

private:
    CFile& file_;
};

class SpmWriter {
public:
    explicit SpmWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Int(const int32_t& value) {
        const auto v = static_cast<uint32_t>(value);
        // Lowest byte first: 0x01020304 is stored as 04 03 02 01, whatever the byte order of the
        // machine.
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(v >> shift));
    }
    void Count(size_t n) { Int(static_cast<int32_t>(std::min<size_t>(n, INT32_MAX))); }
    void String(const std::string& s) {
        out_.insert(out_.end(), s.begin(), s.end());
        out_.push_back(0);
    }
    template <class Record>
    void WriteRecord(const Record& r) {
        VisitFields(r, *this);
    }

private:
    std::vector<uint8_t>& out_;
};

}  // namespace

bool ReadSpm(CFile& file, SpmContent& out) {
    // Clears what an earlier load left in out, since the loops below only append.
    out = SpmContent{};
    SpmReader in(file);
    out.header = file.ReadString();
    if (out.header.size() < 3 || out.header.compare(0, 3, "SPM") != 0) {
        out = SpmContent{};
        // A default SpmContent carries the header "SPM", so a failed read has to empty it
        // separately.
        out.header.clear();
        return false;
    }

    const int32_t patternCount = in.Int();
    for (int32_t p = 0; in.More(p, patternCount); ++p) {
        SpmPattern& pattern = out.patterns.emplace_back();
        pattern.head = in.ReadRecord<SpmPatternHead>();
        if (pattern.head.areaMask != 0) {
            // All 32 slots are made even for a single set bit, so that a slot's index equals its
            // bit number. With mask 5 only slots 0 and 2 are read, and the others stay zero
            // without using up file bytes.
            pattern.areas.resize(32);
            for (uint32_t j = 0; j < 32; ++j) {
                if (static_cast<uint32_t>(pattern.head.areaMask) & (1u << j)) {
                    pattern.areas[j] = in.ReadRecord<SpmHitArea>();
                }
            }
        }
        // A zero or negative partCount gives no parts.
        for (int32_t i = 0; in.More(i, pattern.head.partCount); ++i) {
            pattern.parts.push_back(in.ReadRecord<SpmPart>());
        }
    }

    const int32_t imageCount = in.Int();
    for (int32_t i = 0; in.More(i, imageCount); ++i) out.imageNames.push_back(file.ReadString());

    out.layersPerFrame = in.Int();
    // Counts the patterns really loaded, not the stored count, so an index accepted below fits the
    // vector even when the file ended early.
    const auto patterns = static_cast<int32_t>(out.patterns.size());
    const int32_t animationCount = in.Int();
    for (int32_t a = 0; in.More(a, animationCount); ++a) {
        SpmAnimation& row = out.animations.emplace_back();
        row.name = file.ReadString();
        row.head = in.ReadRecord<SpmAnimationHead>();
        // Summed in 64 bits and capped once at the end, because a few large durations would
        // overflow 32 bits. Durations 4, -1 and 0 give 5 + 0 + 1 = 6 ticks.
        int64_t length = 0;
        for (int32_t f = 0; in.More(f, row.head.frameCount); ++f) {
            SpmFrame& frame = row.frames.emplace_back();
            frame.duration = in.Int();
            for (int32_t l = 0; in.More(l, out.layersPerFrame); ++l) {
                const int32_t p = in.Int();
                frame.patterns.push_back(p >= 0 && p < patterns ? p : -1);
            }
            length += frame.Ticks();
        }
        row.length = static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX));
    }
    return true;
}

std::vector<uint8_t> WriteSpm(const SpmContent& content) {
    std::vector<uint8_t> bytes;
    SpmWriter out(bytes);
    out.String(content.header);
    out.Count(content.patterns.size());
    for (const SpmPattern& pattern : content.patterns) {
        // The head is copied so that partCount can follow the parts vector; the count in the
        // content may be out of date after editing. The frame count below is treated alike.
        SpmPatternHead head = pattern.head;
        head.partCount = static_cast<int32_t>(std::min<size_t>(pattern.parts.size(), INT32_MAX));
        out.WriteRecord(head);
        for (uint32_t j = 0; j < 32; ++j) {
            // Unset bits must write nothing, because the reader takes no bytes for them.
            if ((static_cast<uint32_t>(head.areaMask) & (1u << j)) == 0) continue;
            out.WriteRecord(j < pattern.areas.size() ? pattern.areas[j] : SpmHitArea{});
        }
        for (const SpmPart& part : pattern.parts) out.WriteRecord(part);
    }
    out.Count(content.imageNames.size());
    for (const std::string& name : content.imageNames) out.String(name);
    out.Int(content.layersPerFrame);
    out.Count(content.animations.size());
    for (const SpmAnimation& row : content.animations) {
        out.String(row.name);
        SpmAnimationHead head = row.head;
        head.frameCount = static_cast<int32_t>(std::min<size_t>(row.frames.size(), INT32_MAX));
        out.WriteRecord(head);
        for (const SpmFrame& frame : row.frames) {
            out.Int(frame.duration);
            // The reader expects exactly this many indices per frame: with 3 layers and 2 stored
            // indices the third is written as -1, and indices beyond layersPerFrame are left out.
            for (int32_t l = 0; l < content.layersPerFrame; ++l) {
                out.Int(static_cast<size_t>(l) < frame.patterns.size() ? frame.patterns[static_cast<size_t>(l)] : -1);
            }
        }
    }
    return bytes;
}
