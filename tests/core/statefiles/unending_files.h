#pragma once
// Files that never end or never answer, named as files of one kind (".mem", ".qvz") in a test's
// folder: a pipe that nobody writes, a pipe whose writer stays open and silent, links to
// /dev/zero and /dev/urandom and, where this user may make or open them, a device without a
// driver and a link to /proc/kmsg, which waits for the kernel's next message. A reader that
// waits on any of them hangs the test.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace drimo::testing {

class UnendingFiles {
  public:
    enum class Gives {
        Nothing,  // reads as an empty file
        Endless,  // more than any file of any kind holds
        Unknown,  // the kernel's messages: whatever is waiting, then nothing
        Refused,  // a device without a driver: it does not open
    };
    struct Source {
        std::string name;
        std::filesystem::path path;
        Gives gives;
    };

    UnendingFiles(const std::filesystem::path& folder, const std::string& extension) {
        const std::filesystem::path idle = folder / ("idle" + extension);
        const std::filesystem::path silent = folder / ("silent" + extension);
        if (mkfifo(idle.c_str(), 0600) == 0)
            sources_.push_back({"a pipe nobody writes", idle, Gives::Nothing});
        // Opened for reading and writing, the pipe has a writer that never writes, and the
        // open itself does not wait for a reader.
        if (mkfifo(silent.c_str(), 0600) == 0) {
            writer_ = ::open(silent.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (writer_ >= 0)
                sources_.push_back({"a pipe whose writer is silent", silent, Gives::Nothing});
        }
        Link(folder, "zero" + extension, "/dev/zero", "a link to /dev/zero", Gives::Endless);
        // Only where this user may make device nodes.
        const std::filesystem::path device = folder / ("nodriver" + extension);
        if (mknod(device.c_str(), S_IFCHR | 0600, makedev(511, 0)) == 0)
            sources_.push_back({"a device without a driver", device, Gives::Refused});
        Link(folder, "random" + extension, "/dev/urandom", "a link to /dev/urandom",
             Gives::Endless);
        // Opening it reads nothing; only a read would take the kernel's messages.
        const int kmsg = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (kmsg >= 0) {
            ::close(kmsg);
            Link(folder, "kmsg" + extension, "/proc/kmsg", "a link to /proc/kmsg", Gives::Unknown);
        }
    }
    ~UnendingFiles() {
        if (writer_ >= 0) ::close(writer_);
    }
    UnendingFiles(const UnendingFiles&) = delete;
    UnendingFiles& operator=(const UnendingFiles&) = delete;

    const std::vector<Source>& sources() const { return sources_; }
    // The silent pipe's writer, to write into it; -1 when there is none.
    int writer() const { return writer_; }
    bool hasKmsg() const { return sources_.back().gives == Gives::Unknown; }

  private:
    void Link(const std::filesystem::path& folder, const std::string& name, const char* target,
              const char* what, Gives gives) {
        std::error_code ec;
        std::filesystem::create_symlink(target, folder / name, ec);
        if (!ec) sources_.push_back({what, folder / name, gives});
    }

    std::vector<Source> sources_;
    int writer_ = -1;
};

}  // namespace drimo::testing
