// SPDX-License-Identifier: MIT
#include "planner/input_source.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bindora::planner {

namespace {

constexpr std::size_t copyChunk = 1024 * 1024;

std::string reason() {
    return std::strerror(errno);
}

// Reads up to `count` bytes, fewer only at the end of the stream.
std::size_t readFully(int fd, char* into, std::size_t count, const std::string& name) {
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

void writeFully(int fd, const char* from, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, from, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw InputError("cannot write the temporary copy of the input: " + reason());
        from += n;
        count -= static_cast<std::size_t>(n);
    }
}

// An unlinked file in TMPDIR (or /tmp): it disappears with the process, whatever happens.
int temporaryFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string path = (dir && *dir && std::strlen(dir) < 4096) ? dir : "/tmp";
    path += "/bindora-batch-XXXXXX";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw InputError("cannot create a temporary copy of the input: " + reason());
    ::unlink(name.data());
    return fd;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

InputSource::InputSource(InputSource&& other) noexcept
    : text_(other.text_),
      memory_(std::move(other.memory_)),
      mapping_(other.mapping_),
      mappingSize_(other.mappingSize_),
      textOffset_(other.textOffset_) {
    if (!mapping_) text_ = memory_;
    other.mapping_ = nullptr;
    other.text_ = {};
}

InputSource::~InputSource() {
    if (mapping_) ::munmap(mapping_, mappingSize_);
}

InputSource InputSource::fromFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw InputError("cannot open " + path + ": " + reason());
    Descriptor owned(fd);
    return fromDescriptor(fd, path);
}

InputSource InputSource::fromStandardInput() {
    return fromDescriptor(STDIN_FILENO, "standard input");
}

InputSource InputSource::fromDescriptor(int fd, const std::string& name) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw InputError("cannot read " + name + ": " + reason());
    if (S_ISDIR(info.st_mode)) throw InputError("cannot read " + name + ": it is a directory");
    if (!S_ISREG(info.st_mode)) return fromStream(fd, name);
    // Standard input redirected from a file may already be partly read: start where it stands.
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const std::size_t offset = at > 0 && at <= info.st_size ? static_cast<std::size_t>(at) : 0;
    InputSource source;
    source.map(fd, static_cast<std::size_t>(info.st_size), offset, name);
    return source;
}

InputSource InputSource::fromStream(int fd, const std::string& name) {
    InputSource source;
    source.memory_.resize(memoryLimit + 1);
    source.memory_.resize(readFully(fd, source.memory_.data(), source.memory_.size(), name));
    if (source.memory_.size() <= memoryLimit) {
        source.text_ = source.memory_;
        return source;
    }
    Descriptor copy(temporaryFile());
    writeFully(copy.get(), source.memory_.data(), source.memory_.size());
    std::size_t size = source.memory_.size();
    std::string chunk(copyChunk, '\0');
    for (std::size_t n; (n = readFully(fd, chunk.data(), chunk.size(), name)) > 0; size += n) {
        writeFully(copy.get(), chunk.data(), n);
    }
    std::string().swap(source.memory_);
    source.map(copy.get(), size, 0, name);
    return source;
}

void InputSource::map(int fd, std::size_t size, std::size_t offset, const std::string& name) {
    if (size == 0) return;
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping == MAP_FAILED) throw InputError("cannot read " + name + ": " + reason());
    ::madvise(mapping, size, MADV_SEQUENTIAL);
    mapping_ = mapping;
    mappingSize_ = size;
    textOffset_ = offset;
    text_ = std::string_view(static_cast<const char*>(mapping) + offset, size - offset);
}

void InputSource::release(std::size_t from, std::size_t to) {
    if (!mapping_) return;
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Everything before `to` is done with, so the page holding `from` can go; the one holding
    // `to` may still be in use.
    const std::size_t first = (textOffset_ + from) / page * page;
    const std::size_t last = std::min(textOffset_ + to, mappingSize_) / page * page;
    if (last > first) ::madvise(static_cast<char*>(mapping_) + first, last - first, MADV_DONTNEED);
}

}  // namespace bindora::planner
