// SPDX-License-Identifier: MIT
#include "planner/input_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "planner/printable.h"

namespace bindora::planner {

// Offsets into files longer than 2 GiB, on any machine.
static_assert(sizeof(off_t) >= sizeof(std::int64_t),
              "reading large files needs a 64-bit off_t (_FILE_OFFSET_BITS=64)");

namespace {

// How much of a stream is read and copied at a time once it has passed memoryLimit, so a stream
// longer than the limit is read at most this far past it.
constexpr std::size_t copyChunk = 1024 * 1024;

// Gives the text for errno, so each caller calls it straight after the system call that failed.
std::string reason() {
    return std::strerror(errno);
}

// Reads up to `count` bytes, fewer only at the end of the stream.
std::size_t readFully(int fd, char* into, std::size_t count, const std::string& name) {
    // read may return fewer bytes than asked, so it is called again until `count` bytes are in or
    // it returns 0 at the end of the stream; an interrupted call (EINTR) is simply tried again.
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, into + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw InputError("cannot read " + name + ": " + reason());
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// The directory of the temporary copy, and what chose it, for the messages.
struct TemporaryDirectory {
    // Where mkstemp makes the file; `described` is the same place worded for the messages.
    std::string path;
    std::string described;
};

TemporaryDirectory temporaryDirectory() {
    // An empty TMPDIR counts as unset and falls back to /tmp.
    const char* dir = std::getenv("TMPDIR");
    if (dir && *dir) return {dir, printable(dir) + " (the directory named by TMPDIR)"};
    return {"/tmp", "/tmp (the directory used when TMPDIR is not set)"};
}

std::string copyProblem(const std::string& name, const std::string& what,
                        const TemporaryDirectory& dir) {
    // Names the size that sent the stream to a temporary file, what failed and where, then the
    // errno text.
    return name + " is longer than " + sizeText(InputSource::memoryLimit) +
           " and is copied to a temporary file first, but " + what + " in " + dir.described + ": " +
           reason();
}

InputError tooLongToCopy(const std::string& name, std::uint64_t limit) {
    return InputError(name + " is longer than " + sizeText(limit) +
                      ", the most that is copied to a temporary file: save it to a file first "
                      "and name that file, which is read in place at any length");
}

// An unlinked file in TMPDIR (or /tmp): it disappears with the process, whatever happens.
int temporaryFile(const std::string& name, const TemporaryDirectory& dir) {
    // mkstemp replaces the trailing XXXXXX in place, so it needs a writable copy of the path that
    // ends in a NUL.
    std::string path = dir.path + "/bindora-batch-XXXXXX";
    std::vector<char> pattern(path.begin(), path.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw InputError(copyProblem(name, "it cannot be created", dir));
    ::unlink(pattern.data());
    return fd;
}

void writeFully(int fd, const char* from, std::size_t count, const std::string& name,
                const TemporaryDirectory& dir) {
    // write may take fewer bytes than given, so the loop moves `from` on by what was written and
    // goes on until nothing is left.
    while (count > 0) {
        const ssize_t n = ::write(fd, from, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw InputError(copyProblem(name, "it cannot be written", dir));
        from += n;
        count -= static_cast<std::size_t>(n);
    }
}

// Closes a descriptor unless it is handed on.
class Descriptor {
  public:
    // Owns `fd` until release() hands it on, so any throw before then closes it.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

}  // namespace

// The moved-from source is left with fd_ -1 and ownsFd_ false, so its destructor closes nothing
// and only the new one owns the descriptor.
InputSource::InputSource(InputSource&& other) noexcept
    : name_(std::move(other.name_)),
      memory_(std::move(other.memory_)),
      fd_(std::exchange(other.fd_, -1)),
      ownsFd_(std::exchange(other.ownsFd_, false)),
      start_(other.start_),
      size_(other.size_),
      fileSize_(other.fileSize_),
      modified_(other.modified_) {}

InputSource::~InputSource() {
    // A borrowed descriptor, such as standard input, is left open.
    if (ownsFd_) ::close(fd_);
}

InputSource InputSource::fromFile(const std::string& path, std::uint64_t limit) {
    // A file's name is whatever bytes it was given: the messages show it escaped.
    const std::string name = printable(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw InputError("cannot open " + name + ": " + reason());
    // Besides closing on a throw, this also closes the file after the stream branch returns,
    // because fromStream keeps only bytes in memory or its own temporary copy.
    Descriptor owned(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw InputError("cannot read " + name + ": " + reason());
    if (S_ISDIR(info.st_mode)) throw InputError("cannot read " + name + ": it is a directory");
    // A regular file of no size may still have content (a file the system makes up as it is
    // read): read it as a stream.
    if (!S_ISREG(info.st_mode) || info.st_size == 0) return fromStream(fd, name, limit);
    // Only a regular file with a nonzero size gets here; release() passes ownership on, so the
    // source closes the file when it is destroyed.
    InputSource source;
    source.name_ = name;
    source.readFile(owned.release(), true, 0);
    return source;
}

InputSource InputSource::fromStandardInput(std::uint64_t limit) {
    // Standard input is borrowed: fromDescriptor passes owned false, so it is never closed here.
    return fromDescriptor(STDIN_FILENO, "standard input", limit);
}

InputSource InputSource::fromDescriptor(int fd, const std::string& name, std::uint64_t limit) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw InputError("cannot read " + name + ": " + reason());
    if (S_ISDIR(info.st_mode)) throw InputError("cannot read " + name + ": it is a directory");
    if (!S_ISREG(info.st_mode) || info.st_size == 0) return fromStream(fd, name, limit);
    // Standard input redirected from a file may already be partly read: start where it stands.
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    InputSource source;
    source.name_ = name;
    // A failed lseek (-1) or a position of 0 starts at 0; with 100 bytes of a 1000-byte file
    // already read, start_ is 100 and size_ is 900.
    source.readFile(fd, false, at > 0 ? static_cast<std::uint64_t>(at) : 0);
    return source;
}

InputSource InputSource::fromStream(int fd, const std::string& name, std::uint64_t limit) {
    InputSource source;
    source.name_ = name;
    // One byte beyond memoryLimit is asked for: if the stream gives no more than memoryLimit, it
    // has ended and is held whole; an exactly 4 MiB stream stays in memory.
    source.memory_.resize(memoryLimit + 1);
    source.memory_.resize(readFully(fd, source.memory_.data(), source.memory_.size(), name));
    if (source.memory_.size() <= memoryLimit) return source;
    // A caller's limit smaller than what has already been read fails here, before anything is
    // copied.
    if (source.memory_.size() > limit) throw tooLongToCopy(name, limit);

    const TemporaryDirectory dir = temporaryDirectory();
    Descriptor copy(temporaryFile(name, dir));
    writeFully(copy.get(), source.memory_.data(), source.memory_.size(), name, dir);
    std::uint64_t copied = source.memory_.size();
    // Swapping with an empty string gives the memory back, which clear() would keep; memory_ must
    // also be empty so read() does not take it for the input.
    std::string().swap(source.memory_);
    std::string chunk(copyChunk, '\0');
    // The stream is read no further than one chunk past the limit: an endless one ends here.
    for (std::size_t n; (n = readFully(fd, chunk.data(), chunk.size(), name)) > 0;) {
        // `copied` never exceeds `limit` here, so `limit - copied` cannot wrap round.
        if (n > limit - copied) throw tooLongToCopy(name, limit);
        writeFully(copy.get(), chunk.data(), n, name, dir);
        copied += n;
    }
    source.readFile(copy.release(), true, 0);
    return source;
}

void InputSource::readFile(int fd, bool owned, std::uint64_t start) {
    fd_ = fd;
    ownsFd_ = owned;
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw InputError("cannot read " + name_ + ": " + reason());
    fileSize_ = info.st_size;
    modified_ = info.st_mtim;
    // A negative st_size counts as 0, and a start past the end leaves an empty input rather than a
    // wrapped-round size.
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    start_ = std::min(start, size);
    size_ = size - start_;
}

void InputSource::checkUnchanged() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) throw InputError("cannot read " + name_ + ": " + reason());
    // Size and modification time are compared with what readFile recorded when reading began.
    if (info.st_size != fileSize_) {
        throw InputError(name_ + " changed while it was read: it is now " +
                         std::to_string(info.st_size) + " bytes long, not " +
                         std::to_string(fileSize_));
    }
    if (info.st_mtim.tv_sec != modified_.tv_sec || info.st_mtim.tv_nsec != modified_.tv_nsec) {
        throw InputError(name_ + " changed while it was read: it was written to");
    }
}

std::string_view InputSource::read(std::uint64_t offset, std::size_t count, std::string& buffer) {
    if (fd_ < 0) {
        // The in-memory case: substr clamps `count` to the bytes that are left.
        if (offset >= memory_.size()) return {};
        return std::string_view(memory_).substr(static_cast<std::size_t>(offset), count);
    }
    if (offset >= size_) {
        // Reaching the end still checks the file, so a file that grew or was written to while it
        // was read is reported rather than read short.
        checkUnchanged();
        return {};
    }
    // With size_ 1000, offset 900 and count 4096, wanted is 100.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    buffer.resize(wanted);
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t n = ::pread(fd_, buffer.data() + done, wanted - done,
                                  static_cast<off_t>(start_ + offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw InputError("cannot read " + name_ + ": " + reason());
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // A short read is a file that shrank, which the check names.
    checkUnchanged();
    if (done < wanted) throw InputError(name_ + " changed while it was read: it is shorter");
    return std::string_view(buffer.data(), wanted);
}

std::string sizeText(std::uint64_t bytes) {
    constexpr std::uint64_t mib = std::uint64_t{1} << 20;
    constexpr std::uint64_t gib = std::uint64_t{1} << 30;
    // Whole multiples only: 4 << 30 is "4 GiB", 1.5 GiB is "1536 MiB" and 1000 is "1000 bytes".
    if (bytes >= gib && bytes % gib == 0) return std::to_string(bytes / gib) + " GiB";
    if (bytes >= mib && bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace bindora::planner
