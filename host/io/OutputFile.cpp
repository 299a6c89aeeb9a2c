#include "io/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

namespace mrv {

namespace {

// Large enough that a picture or a graph goes out in few system calls.
constexpr size_t BufferSize = 64 * 1024;
// A temporary name keeps this much of the target's name, so that it stays
// within the file system's limit on a name's length.
constexpr size_t MaxNameKept = 200;
constexpr int MaxLinksFollowed = 40;

const OutputSystemCalls RealCalls = {::write, ::fsync, ::close, ::rename};
const OutputSystemCalls* calls = &RealCalls;

std::string reasonOf(int code) { return std::strerror(code); }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The standard streams by name stand for whatever the shell connected them
// to, even a regular file: that file is the shell's, not ours to replace.
bool namesAStandardStream(const std::string& path) {
  return path == "/dev/stdout" || path == "/dev/stderr" || startsWith(path, "/dev/fd/") ||
         startsWith(path, "/proc/self/fd/");
}

// The descriptor a standard stream's name stands for, or -1.
int descriptorNamed(const std::string& path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string number = path.substr(path.find_last_of('/') + 1);
  if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atoi(number.c_str());
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with the links of its last part followed; a link that leads
// nowhere gives the path it names, which the output then creates.
std::string followLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < MaxLinksFollowed; ++hops) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char link[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), link, sizeof link - 1);
    if (length <= 0) return current;
    const std::string target(link, static_cast<size_t>(length));
    const size_t slash = current.find_last_of('/');
    current = target[0] == '/' || slash == std::string::npos ? target : current.substr(0, slash + 1) + target;
  }
  return current;  // a loop of links: opening it reports ELOOP
}

std::string temporaryName(const std::string& target) {
  static std::mt19937_64 random{std::random_device{}()};
  static const char digits[] = "0123456789abcdef";
  std::string suffix;
  for (uint64_t bits = random(), i = 0; i < 12; ++i, bits >>= 4) suffix += digits[bits & 15];
  const std::string folder = folderOf(target);
  return (folder == "/" ? "" : folder) + "/." + nameOf(target).substr(0, MaxNameKept) + "." + suffix + ".part";
}

void syncFolder(const std::string& folder) {
  // Best effort: the rename is done; a folder that cannot be synced (some
  // network file systems) does not undo it.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void OutputFile::setSystemCalls(const OutputSystemCalls* replacement) {
  calls = replacement != nullptr ? replacement : &RealCalls;
}

bool OutputFile::writesStraightThrough(const std::string& path) {
  if (namesAStandardStream(path)) return true;
  struct stat info;
  return stat(followLinks(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

std::string OutputFile::replacedFile(const std::string& path) {
  if (writesStraightThrough(path)) return "";
  const std::string target = followLinks(path);
  char folder[PATH_MAX];
  if (realpath(folderOf(target).c_str(), folder) == nullptr) return target;
  const std::string canonical = folder;
  return (canonical == "/" ? "" : canonical) + "/" + nameOf(target);
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::fail(const std::string& reason, std::string& error) {
  error = "cannot write " + path_ + ": " + reason;
  discard();
  return false;
}

void OutputFile::recordError(int code) {
  if (!error_.empty()) return;
  error_ = reasonOf(code);
  setErrorString(QString::fromStdString(error_));
}

bool OutputFile::start(std::string& error) {
  if (path_.empty()) return fail("no file name", error);
  if (namesAStandardStream(path_)) return startSpecial(path_, error);
  target_ = followLinks(path_);
  struct stat info;
  if (stat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return fail(reasonOf(EISDIR), error);
    if (!S_ISREG(info.st_mode)) return startSpecial(target_, error);
    // Replacing needs only the folder's permission, but a file its owner
    // made read-only is refused, as a shell redirect refuses it.
    if (access(target_.c_str(), W_OK) != 0) return fail(reasonOf(errno), error);
  } else if (errno != ENOENT) {
    return fail(reasonOf(errno), error);
  }
  return startTemporary(target_, error);
}

bool OutputFile::startSpecial(const std::string& target, std::string& error) {
  target_ = target;
  temporary_.clear();
  if (namesAStandardStream(target)) {
    // The shell's own descriptor, with its offset and its appending: a
    // stream redirected with >> to a file is added to, not written over.
    const int stream = descriptorNamed(target);
    fd_ = stream >= 0 ? fcntl(stream, F_DUPFD_CLOEXEC, 0) : -1;
    if (fd_ < 0) return fail(reasonOf(stream >= 0 ? errno : ENOENT), error);
  } else {
    do fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return fail(reasonOf(errno), error);
  }
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return true;
}

bool OutputFile::startTemporary(const std::string& target, std::string& error) {
  struct stat existing;
  const bool replacing = stat(target.c_str(), &existing) == 0;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = temporaryName(target);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd_ < 0) {
    const int code = errno;
    temporary_.clear();
    return fail(reasonOf(code), error);
  }
  // The new file keeps the permissions of the one it replaces.
  if (replacing) ::fchmod(fd_, existing.st_mode & 07777);
  QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  return true;
}

qint64 OutputFile::readData(char*, qint64) { return -1; }

qint64 OutputFile::writeData(const char* data, qint64 size) {
  if (fd_ < 0 || !error_.empty()) return -1;
  const size_t count = static_cast<size_t>(size);
  if (buffer_.size() + count < BufferSize) {
    buffer_.insert(buffer_.end(), data, data + count);
    return size;
  }
  // A large block goes out as it is rather than through a copy.
  if (!flushBuffer() || !writeAll(data, count)) return -1;
  return size;
}

bool OutputFile::flushBuffer() {
  const bool written = writeAll(buffer_.data(), buffer_.size());
  buffer_.clear();
  return written;
}

bool OutputFile::writeAll(const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = calls->write(fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      recordError(n < 0 ? errno : EIO);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool OutputFile::finish(std::string& error) {
  if (finished_) return true;
  if (fd_ < 0) return fail(error_.empty() ? "the file was not opened" : error_, error);
  if (error_.empty()) flushBuffer();
  // Pipes and devices have no disk to sync to.
  const bool regular = !temporary_.empty();
  if (regular && error_.empty()) {
    int synced;
    do synced = calls->fsync(fd_);
    while (synced != 0 && errno == EINTR);
    if (synced != 0) recordError(errno);
  }
  const int fd = fd_;
  fd_ = -1;
  // Linux closes the descriptor even when close reports EINTR.
  if (calls->close(fd) != 0 && errno != EINTR) recordError(errno);
  QIODevice::close();
  if (!error_.empty()) return fail(error_, error);
  finished_ = true;
  return true;
}

bool OutputFile::commit(std::string& error) {
  if (!finished_) return fail(error_.empty() ? "the file was not finished" : error_, error);
  if (committed_ || temporary_.empty()) {
    committed_ = true;
    return true;
  }
  if (calls->rename(temporary_.c_str(), target_.c_str()) != 0) return fail(reasonOf(errno), error);
  committed_ = true;
  syncFolder(folderOf(target_));
  return true;
}

bool OutputFile::finishAndCommit(std::string& error) { return finish(error) && commit(error); }

void OutputFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty() && !committed_) ::unlink(temporary_.c_str());
  if (!committed_) {
    temporary_.clear();
    finished_ = false;
  }
  buffer_.clear();
  if (isOpen()) QIODevice::close();
}

bool writeOutputFile(const std::string& path, const std::string& bytes, std::string& error) {
  OutputFile out(path);
  if (!out.start(error)) return false;
  out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return out.finishAndCommit(error);
}

}  // namespace mrv
