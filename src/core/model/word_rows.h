#pragma once
// A struct of flag bytes seen as 64-bit words, so that a combinational pass can write many
// signals at once: a row holds the values, a keep row marks (0xFF) the bytes left alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace drimo {

// The bytes of a T as words, the last one padded with 0.
template <class T>
using WordRow = std::array<uint64_t, (sizeof(T) + 7) / 8>;

template <class T>
WordRow<T> ToWords(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    WordRow<T> words{};
    std::memcpy(words.data(), &value, sizeof(T));
    return words;
}

// Writes `row` into the bytes of `target` that `keep` marks 0x00 and leaves the others.
template <class T>
void Overlay(T& target, const WordRow<T>& row, const WordRow<T>& keep) {
    WordRow<T> words = ToWords(target);
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = (words[i] & keep[i]) | row[i];
    std::memcpy(static_cast<void*>(&target), words.data(), sizeof(T));
}

// A T with every byte 0xFF: a writer that sets members to 0 turns it into its own keep row.
template <class T>
T AllOnes() {
    std::array<unsigned char, sizeof(T)> ones;
    ones.fill(0xFF);
    T value;
    std::memcpy(static_cast<void*>(&value), ones.data(), sizeof(T));
    return value;
}

}  // namespace drimo
