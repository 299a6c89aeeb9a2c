// A text in eight bytes, as text properties store their values: up to seven
// bytes sit in the object itself, longer texts in a block of their own. The
// texts a graph carries per node (ids, group names, labels) are mostly that
// short, and a million of them cost 8 MB instead of the 32 MB std::string
// takes for even the shortest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace mrv {

class CompactString {
 public:
  static constexpr size_t InlineBytes = 7;

  CompactString() noexcept = default;
  CompactString(std::string_view text) { assign(text); }  // NOLINT: stands in for std::string
  CompactString(const std::string& text) { assign(text); }  // NOLINT
  CompactString(const char* text) { assign(text); }  // NOLINT
  CompactString(const CompactString& other) { assign(other.view()); }
  CompactString(CompactString&& other) noexcept : bits_(other.bits_) { other.bits_ = EmptyInline; }
  CompactString& operator=(const CompactString& other) {
    if (this != &other) {
      CompactString copy(other);
      swap(copy);
    }
    return *this;
  }
  CompactString& operator=(CompactString&& other) noexcept {
    CompactString moved(std::move(other));
    swap(moved);
    return *this;
  }
  ~CompactString() { release(); }

  std::string_view view() const {
    if (isInline()) return {reinterpret_cast<const char*>(&bits_) + 1, size_t((bits_ & 0xFF) >> 1)};
    const Block* block = reinterpret_cast<const Block*>(bits_);
    return {block->text, block->length};
  }
  operator std::string() const { return std::string(view()); }  // NOLINT
  bool empty() const { return bits_ == EmptyInline; }
  bool operator==(const CompactString& other) const { return view() == other.view(); }
  bool operator!=(const CompactString& other) const { return !(*this == other); }
  void swap(CompactString& other) noexcept { std::swap(bits_, other.bits_); }

 private:
  // Inline: the lowest byte is (length << 1) | 1 and the text follows in the
  // next seven (little-endian); else the bits are a pointer to a Block,
  // whose alignment keeps the lowest bit clear.
  static constexpr uint64_t EmptyInline = 1;
  struct Block {
    size_t length;
    char text[1];
  };
  bool isInline() const { return (bits_ & 1) != 0; }
  void assign(std::string_view text) {
    if (text.size() <= InlineBytes) {
      uint64_t bits = (uint64_t(text.size()) << 1) | 1;
      std::memcpy(reinterpret_cast<char*>(&bits) + 1, text.data(), text.size());
      bits_ = bits;
      return;
    }
    void* memory = std::malloc(offsetof(Block, text) + text.size());
    if (memory == nullptr) throw std::bad_alloc();
    Block* block = static_cast<Block*>(memory);
    block->length = text.size();
    std::memcpy(block->text, text.data(), text.size());
    bits_ = reinterpret_cast<uint64_t>(block);
  }
  void release() {
    if (!isInline()) std::free(reinterpret_cast<void*>(bits_));
    bits_ = EmptyInline;
  }

  uint64_t bits_ = EmptyInline;
};

static_assert(sizeof(CompactString) == 8, "a text value is eight bytes");

}  // namespace mrv
