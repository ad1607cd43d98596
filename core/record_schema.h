#pragma once
#include <array>
#include <initializer_list>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// The column-typed records of the definition tables and of "System.dat": a
// record image is a sequence of slots, and a table file names one column
// type per slot. A schema maps every slot of the image to the field of the
// in-memory record it fills, so reading, writing and the text form of a
// record all go through the one table.

enum class ColumnType : int32_t { String = 1, Int32 = 2, Byte = 3 };

// Image bytes of a slot. A string slot stands for a string of any length.
constexpr uint32_t SlotBytes(ColumnType type) {
    return type == ColumnType::String ? 28 : type == ColumnType::Int32 ? 4 : 1;
}

// Elements [first, first + count) of a field lie at offset + (e - first) x
// stride in the image.
struct SlotRun {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t offset = 0;
    uint32_t stride = 0;
};

struct RecordField {
    static constexpr uint32_t kMaxParts = 2;
    static constexpr uint32_t kMaxRuns = 5;

    const char* name = "";
    uint32_t elements = 0;  // in memory; runs may leave some out of the image
    // Slots of one element: a plain field has one, {string, int32} pairs two.
    uint32_t parts = 1;
    std::array<ColumnType, kMaxParts> partType{};
    std::array<uint32_t, kMaxParts> partOffset{};  // within the element's image
    std::array<SlotRun, kMaxRuns> runs{};
    uint32_t runCount = 0;
    // The int32, uint8_t or std::string of one slot of a record.
    void* (*at)(void* record, uint32_t element, uint32_t part) = nullptr;
    // What a text source means by leaving an int element out (tools only).
    int32_t fallback = 0;
};

struct RecordSchema {
    const char* name = "";
    uint32_t imageBytes = 0;
    std::span<const RecordField> fields;
};

// One slot of the image.
struct RecordSlot {
    uint32_t offset = 0;
    ColumnType type = ColumnType::Int32;
    uint32_t field = 0;
    uint32_t element = 0;
    uint32_t part = 0;
};

// The slots in image order. False (with `problem` set) when two slots
// overlap or one leaves the image; gaps are padding bytes.
bool ListSlots(const RecordSchema& schema, std::vector<RecordSlot>& slots, std::string* problem = nullptr);

namespace schema_detail {

template <class T>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Class = C;
    using Type = M;
};

template <class T>
struct Flat {
    using Scalar = T;
    static constexpr uint32_t count = 1;
    static T* At(T& v, uint32_t) { return &v; }
};
template <class T, size_t N>
struct Flat<std::array<T, N>> {
    using Scalar = typename Flat<T>::Scalar;
    static constexpr uint32_t count = static_cast<uint32_t>(N) * Flat<T>::count;
    static Scalar* At(std::array<T, N>& v, uint32_t i) { return Flat<T>::At(v[i / Flat<T>::count], i % Flat<T>::count); }
};

template <class T>
constexpr ColumnType TypeOf() {
    if constexpr (std::is_same_v<T, std::string>) {
        return ColumnType::String;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return ColumnType::Int32;
    } else {
        static_assert(std::is_same_v<T, uint8_t>, "slots hold std::string, int32_t or uint8_t");
        return ColumnType::Byte;
    }
}

}  // namespace schema_detail

// A field whose elements (one, or all of a possibly nested std::array) lie
// one after another from `offset`.
template <auto Member>
constexpr RecordField Field(const char* name, uint32_t offset, int32_t fallback = 0) {
    using Traits = schema_detail::MemberOf<decltype(Member)>;
    using F = schema_detail::Flat<typename Traits::Type>;
    constexpr ColumnType type = schema_detail::TypeOf<typename F::Scalar>();
    RecordField f;
    f.name = name;
    f.elements = F::count;
    f.partType = {type, type};
    f.runs[0] = {0, F::count, offset, SlotBytes(type)};
    f.runCount = 1;
    f.at = [](void* record, uint32_t element, uint32_t) -> void* {
        return F::At(static_cast<typename Traits::Class*>(record)->*Member, element);
    };
    f.fallback = fallback;
    return f;
}

// The same field with its elements spread over several runs of the image.
template <auto Member>
constexpr RecordField FieldRuns(const char* name, std::initializer_list<SlotRun> runs, int32_t fallback = 0) {
    RecordField f = Field<Member>(name, 0, fallback);
    f.runCount = 0;
    for (const SlotRun& run : runs) f.runs[f.runCount++] = run;
    return f;
}

// An array of two-slot structures, element e at offset + e x stride.
template <auto Member, auto First, auto Second>
constexpr RecordField PairField(const char* name, uint32_t offset, uint32_t secondOffset, uint32_t stride) {
    using Traits = schema_detail::MemberOf<decltype(Member)>;
    using Array = typename Traits::Type;
    using FirstT = typename schema_detail::MemberOf<decltype(First)>::Type;
    using SecondT = typename schema_detail::MemberOf<decltype(Second)>::Type;
    RecordField f;
    f.name = name;
    f.elements = static_cast<uint32_t>(std::tuple_size_v<Array>);
    f.parts = 2;
    f.partType = {schema_detail::TypeOf<FirstT>(), schema_detail::TypeOf<SecondT>()};
    f.partOffset = {0, secondOffset};
    f.runs[0] = {0, f.elements, offset, stride};
    f.runCount = 1;
    f.at = [](void* record, uint32_t element, uint32_t part) -> void* {
        auto& item = (static_cast<typename Traits::Class*>(record)->*Member)[element];
        if (part == 0) return &(item.*First);
        return &(item.*Second);
    };
    return f;
}
