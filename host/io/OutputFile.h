// The one way this program writes a file: pictures, drawn graphs and view
// states, headless or from the window.
//
//   A regular target (or one that does not exist yet) is written whole to a
//   temporary file beside it; every write, the last flush, fsync and the
//   close are checked, and only then is the temporary file renamed over the
//   target. Until then the target keeps its old content; a failure removes
//   the temporary file and nothing else.
//   A symbolic link is followed: its target is replaced, the link stays.
//   A target that exists and is no regular file (a FIFO, a terminal,
//   /dev/null, /dev/full) is written straight into, as a shell redirect
//   does, and its write errors are reported as well. So are the standard
//   streams by name (/dev/stdout, /dev/fd/N): through the descriptor the
//   program was given, so that a stream the shell appends to a file (>>) is
//   added to, not written over. Nothing is ever truncated.
//
// Errors read "cannot write FILE: REASON", the reason being the system's
// ("No space left on device", "File too large").
//
// The class is a QIODevice, so that Qt's image and SVG writers write through
// it; its write errors are kept, so that a writer that ignores them cannot
// hide them from finish().
#pragma once

#include <sys/types.h>

#include <QIODevice>

#include <string>
#include <vector>

namespace mrv {

// The system calls an output makes, in one place so that a test can make the
// k-th write, the fsync, the close or the rename fail.
struct OutputSystemCalls {
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

class OutputFile : public QIODevice {
 public:
  explicit OutputFile(std::string path);
  // Removes the temporary file unless it was committed.
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }

  // Makes sure the target can be written before anything is: creates the
  // temporary file (or opens the special file, which for a FIFO waits for a
  // reader). False with `error` set when the target cannot be written.
  bool start(std::string& error);
  // Writes out what is buffered, fsyncs and closes: the bytes are safe on
  // disk, the target still holds its old content. False with `error` set
  // when any write so far or any of these steps failed.
  bool finish(std::string& error);
  // Renames the finished temporary file over the target.
  bool commit(std::string& error);
  // finish() and commit().
  bool finishAndCommit(std::string& error);
  // Forgets the output: removes the temporary file, never the target.
  void discard();

  // The first write error, "" while there is none.
  const std::string& writeError() const { return error_; }

  bool isSequential() const override { return true; }

  // Whether the output at `path` is written straight into: a standard
  // stream by name, or an existing file that is neither regular nor a
  // folder, with its links followed.
  static bool writesStraightThrough(const std::string& path);

  // The file an output at `path` replaces, the same for every spelling of
  // it (its links followed, its folder's canonical path); "" for an output
  // written straight through.
  static std::string replacedFile(const std::string& path);

  // Replaces the system calls of every output; `nullptr` restores the real ones.
  static void setSystemCalls(const OutputSystemCalls* calls);

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool startSpecial(const std::string& target, std::string& error);
  bool startTemporary(const std::string& target, std::string& error);
  bool flushBuffer();
  bool writeAll(const char* data, size_t size);
  bool fail(const std::string& reason, std::string& error);
  void recordError(int code);

  std::string path_;
  std::string target_;     // the file that is replaced: the path with its links followed
  std::string temporary_;  // "" when writing straight into a special target
  int fd_ = -1;
  bool finished_ = false, committed_ = false;
  std::string error_;
  std::vector<char> buffer_;
};

// Writes `bytes` to `path` through an OutputFile.
bool writeOutputFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace mrv
