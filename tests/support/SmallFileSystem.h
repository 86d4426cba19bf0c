#pragma once
// A real, tiny file system (tmpfs) mounted on a temporary folder, for what only a real disk
// shows: a full disk, a read-only folder (root writes through mode bits, not through a read-only
// mount). Mounting needs privileges; where the machine refuses, IsMounted() is false and the
// test skips with the reason.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt::test {

class SmallFileSystem {
public:
    explicit SmallFileSystem(int kilobytes) : kilobytes_(kilobytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rt-disk-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("mounting a small tmpfs is not allowed here: ") + std::strerror(errno);
        }
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool IsMounted() const { return mounted_; }
    const std::string& WhyNot() const { return why_; }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    bool SetReadOnly(bool readOnly) {
        const std::string options = "size=" + std::to_string(kilobytes_) + "k";
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, options.c_str()) == 0;
    }

    // Takes every free block with filler files; Free() gives them back.
    void Fill() {
        const std::vector<char> block(4096, 'f');
        for (int n = 0;; ++n) {
            const std::string name = File(".filler-" + std::to_string(n));
            std::ofstream out(name, std::ios::binary);
            if (!out) break;
            fillers_.push_back(name);
            size_t written = 0;
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush())
                written += block.size();
            if (written == 0) break;
        }
    }
    void Free() {
        std::error_code error;
        for (const std::string& name : fillers_)
            std::filesystem::remove(name, error);
        fillers_.clear();
    }

private:
    int kilobytes_;
    std::string path_;
    std::string why_;
    bool mounted_ = false;
    std::vector<std::string> fillers_;
};

}  // namespace rt::test
