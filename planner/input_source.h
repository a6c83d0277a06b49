// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bindora::planner {

// An input that cannot be opened or read; the message names it and the reason.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole input as one run of bytes, read twice by the planner. A regular file is mapped in
// place. A stream (standard input, a pipe) is held in memory up to `memoryLimit` bytes; a
// longer one is first copied to an unlinked temporary file, which is then mapped.
class InputSource {
  public:
    static constexpr std::size_t memoryLimit = 4 * 1024 * 1024;

    static InputSource fromFile(const std::string& path);
    static InputSource fromStandardInput();

    InputSource(InputSource&& other) noexcept;
    InputSource& operator=(InputSource&&) = delete;
    ~InputSource();

    std::string_view text() const { return text_; }
    // The bytes before `to` will not be read for a while (those before `from` were released
    // already): their pages may leave memory, and come back from the file if read again.
    void release(std::size_t from, std::size_t to);

  private:
    InputSource() = default;
    static InputSource fromDescriptor(int fd, const std::string& name);
    static InputSource fromStream(int fd, const std::string& name);
    void map(int fd, std::size_t size, std::size_t offset, const std::string& name);

    std::string_view text_;
    std::string memory_;
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::size_t textOffset_ = 0;  // where text_ starts in the mapping
};

}  // namespace bindora::planner
