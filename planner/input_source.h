// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

#include "planner/planner.h"

namespace bindora::planner {

// An input that cannot be opened or read, or that changed while it was read; the message names
// it and the reason.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The input as the command line gets it, read by the planner a piece at a time (twice over). A
// regular file is read in place, at any length. A stream (standard input, a pipe, a FIFO) is
// held in memory up to `memoryLimit` bytes; a longer one is first copied to an unlinked
// temporary file in TMPDIR, which is then read like a file, up to a limit (`copyLimit` unless
// the caller gives a smaller one): an endless stream must not fill the disk. A longer stream is
// an InputError that names the limit and says to save the input to a file first.
//
// A file is read with pread, never mapped: a file that shrinks or is written to while it is
// read is an InputError, not a fault of the process.
class InputSource final : public TableInput {
  public:
    static constexpr std::size_t memoryLimit = 4 * 1024 * 1024;
    // Far beyond any table a lab writes (a spreadsheet's million rows at a few hundred bytes
    // each is under a gigabyte), and within the free space of most temporary folders.
    static constexpr std::uint64_t copyLimit = std::uint64_t{4} << 30;

    static InputSource fromFile(const std::string& path, std::uint64_t limit = copyLimit);
    static InputSource fromStandardInput(std::uint64_t limit = copyLimit);

    InputSource(InputSource&& other) noexcept;
    InputSource& operator=(InputSource&&) = delete;
    ~InputSource() override;

    std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) override;

  private:
    InputSource() = default;
    static InputSource fromDescriptor(int fd, const std::string& name, std::uint64_t limit);
    static InputSource fromStream(int fd, const std::string& name, std::uint64_t limit);
    // Reads the file `fd` from `start` on, as it is now. Closes it at the end when `owned`.
    void readFile(int fd, bool owned, std::uint64_t start);
    // Throws when the file is no longer as it was when reading began.
    void checkUnchanged() const;

    std::string name_;
    std::string memory_;  // a short stream, whole
    int fd_ = -1;         // otherwise the file read
    bool ownsFd_ = false;
    std::uint64_t start_ = 0;  // where the input starts in the file (standard input partly read)
    std::uint64_t size_ = 0;   // the input's bytes from there
    // The file as reading began.
    std::int64_t fileSize_ = 0;
    timespec modified_{};
};

// A number of bytes as the messages and --help give it: "4 GiB", "6 MiB", "1000 bytes".
std::string sizeText(std::uint64_t bytes);

}  // namespace bindora::planner
