#pragma once
#include <type_traits>

// An enumeration whose values are single bits, and of which a word holds
// exactly one value at a time, takes part by setting kIsBitEnum beside it:
//   template <> inline constexpr bool kIsBitEnum<SystemMode> = true;
template <class E>
inline constexpr bool kIsBitEnum = false;

// A set of the values of such an enumeration, written as the values it holds
// (SystemMode::Play | SystemMode::Auto) and tested against the one value the
// word holds. Tables keep masks as plain words: FromBits takes one, Bits
// gives it back.
template <class E>
    requires kIsBitEnum<E>
class BitMask {
public:
    using Word = std::underlying_type_t<E>;

    constexpr BitMask() = default;
    // One value is the set that holds only it.
    constexpr BitMask(E value) : bits_(static_cast<Word>(value)) {}  // NOLINT(google-explicit-constructor)

    static constexpr BitMask FromBits(Word bits) {
        BitMask mask;
        mask.bits_ = bits;
        return mask;
    }
    constexpr Word Bits() const { return bits_; }

    constexpr bool Has(E value) const { return (bits_ & static_cast<Word>(value)) != 0; }

    friend constexpr BitMask operator|(BitMask a, BitMask b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr bool operator==(const BitMask&, const BitMask&) = default;

private:
    Word bits_ = 0;
};

template <class E>
    requires kIsBitEnum<E>
constexpr BitMask<E> operator|(E a, E b) {
    return BitMask<E>(a) | BitMask<E>(b);
}
