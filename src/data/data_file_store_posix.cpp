#include "data/data_file_store_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "data/text_codecs.h"

namespace {

// A file descriptor, closed when it goes.
class CFd {
  public:
    explicit CFd(int fd) : m_fd(fd) {}
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    ~CFd() {
        if (m_fd >= 0) close(m_fd); // a close error after fsync loses nothing
    }
    int get() const { return m_fd; }
    // Closes now; false when closing failed.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

  private:
    int m_fd;
};

std::u16string Because(const char* what, int error) {
    std::string text = "The data file could not be saved: ";
    text += what;
    text += " (";
    text += std::strerror(error);
    text += ").";
    return Utf8ToUtf16(text);
}

std::u16string SaveError(int error, bool inFolder) {
    switch (error) {
    case EACCES:
    case EPERM:
        return Because(inFolder ? "the folder may not be written in" : "the file may not be written", error);
    case ENOENT:
    case ENOTDIR:
        return Because("its folder does not exist", error);
    case EROFS:
        return Because("the disk is read-only", error);
    case ENOSPC:
    case EDQUOT:
        return Because("the disk is full", error);
    default:
        return Because("the system refused it", error);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes bytes to a new file beside path, flushed to disk; its name, or an
// empty one with error set.
std::string WriteTemporary(const std::string& path, std::string_view bytes, mode_t mode, int& error) {
    std::string name = path + ".new-XXXXXX";
    CFd fd(mkstemp(name.data()));
    if (fd.get() < 0) {
        error = errno;
        return {};
    }
    if (fchmod(fd.get(), mode) != 0 || !WriteAll(fd.get(), bytes) || fsync(fd.get()) != 0 || !fd.Close()) {
        error = errno;
        unlink(name.c_str()); // the failure is reported; the half-written file goes
        return {};
    }
    return name;
}

FileBytes ReadWhole(const std::u16string& path16) {
    FileBytes result;
    CFd fd(open(Utf16ToUtf8(path16).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return result;
        result.state = FileBytes::State::Failed;
        result.message =
            Utf8ToUtf16(std::string("The data file cannot be read (") + std::strerror(errno) + ").");
        return result;
    }
    char block[1 << 16];
    for (;;) {
        const ssize_t got = read(fd.get(), block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.state = FileBytes::State::Failed;
            result.message =
                Utf8ToUtf16(std::string("The data file cannot be read (") + std::strerror(errno) + ").");
            return result;
        }
        if (got == 0) break;
        result.bytes.append(block, static_cast<size_t>(got));
    }
    result.state = FileBytes::State::Read;
    return result;
}

SaveOutcome Save(const std::u16string& path16, std::string_view bytes, bool existed) {
    const std::string path = Utf16ToUtf8(path16);
    mode_t mode = 0644;
    if (existed) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0) {
            // A file without write permission is not replaced, as the
            // rename alone would allow.
            if ((st.st_mode & S_IWUSR) == 0) return {false, Because("the file is read-only", EACCES)};
            mode = st.st_mode & 07777;
        }
    }
    int error = 0;
    const std::string temporary = WriteTemporary(path, bytes, mode, error);
    if (temporary.empty()) return {false, SaveError(error, true)};
    if (existed) {
        // One generation of backup: the old contents stay reachable under
        // the backup's name when the new file takes the old one's.
        const std::string backup = path + ".bak";
        if (unlink(backup.c_str()) != 0 && errno != ENOENT) {
            error = errno;
            unlink(temporary.c_str()); // reported below; the new contents go
            return {false, SaveError(error, true)};
        }
        if (link(path.c_str(), backup.c_str()) != 0) {
            const FileBytes old = ReadWhole(path16);
            const std::string copy = old.state == FileBytes::State::Read
                                         ? WriteTemporary(backup, old.bytes, mode, error)
                                         : std::string();
            if (copy.empty() || rename(copy.c_str(), backup.c_str()) != 0) {
                if (!copy.empty()) error = errno;
                if (old.state != FileBytes::State::Read) error = EIO;
                unlink(temporary.c_str()); // reported below
                return {false, SaveError(error, true)};
            }
        }
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        unlink(temporary.c_str()); // reported below
        return {false, SaveError(error, true)};
    }
    // The rename itself reaches the disk with the folder.
    CFd folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        fsync(folder.get()); // the file is in place; a folder that cannot sync is no failure
    return {true, {}};
}

} // namespace

DataFileStore PosixDataFileStore() {
    return DataFileStore{ReadWhole, Save};
}
