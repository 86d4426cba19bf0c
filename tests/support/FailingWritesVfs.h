#pragma once
// A file layer for SQLite that passes everything to the real one, except that while it is
// switched to failing it refuses what a full disk refuses: writes, growth and the journal's shared
// index (so a store opened then can only be read, as on a disk full at start). Where a real small
// disk cannot be mounted, this shows the same faults. Made the default layer while it lives:
// every connection opened meanwhile goes through it, and must be closed before it goes.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace rt::test {

class FailingWritesVfs {
public:
    FailingWritesVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "rt-failing-writes";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.pNext = nullptr;
        Self() = this;
        registered_ = sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
    }
    ~FailingWritesVfs() {
        if (registered_) sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        Self() = nullptr;
    }
    FailingWritesVfs(const FailingWritesVfs&) = delete;
    FailingWritesVfs& operator=(const FailingWritesVfs&) = delete;

    bool IsRegistered() const { return registered_; }
    void SetFailing(bool failing) { failing_ = failing; }

private:
    // Our file, with the real layer's file right behind it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static FailingWritesVfs*& Self() {
        static FailingWritesVfs* self = nullptr;
        return self;
    }
    static bool Failing() { return Self() != nullptr && Self()->failing_.load(); }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FailingWritesVfs*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        std::memset(ours->real, 0, static_cast<size_t>(self->real_->szOsFile));
        const int rc = self->real_->xOpen(self->real_, name, ours->real, flags, outFlags);
        if (rc != SQLITE_OK || ours->real->pMethods == nullptr) {
            ours->base.pMethods = nullptr;
            return rc;
        }
        self->methods_ = *ours->real->pMethods;
        self->methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        self->methods_.xRead = [](sqlite3_file* f, void* into, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), into, n, at);
        };
        self->methods_.xWrite = [](sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
            return Failing() ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), from, n, at);
        };
        self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        self->methods_.xSync = [](sqlite3_file* f, int flags) {
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        self->methods_.xLock = [](sqlite3_file* f, int level) {
            return Real(f)->pMethods->xLock(Real(f), level);
        };
        self->methods_.xUnlock = [](sqlite3_file* f, int level) {
            return Real(f)->pMethods->xUnlock(Real(f), level);
        };
        self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        if (self->methods_.iVersion >= 2) {
            // No room for the journal's shared index: the file can only be read as it is.
            self->methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                        void volatile** out) {
                return Failing() ? SQLITE_IOERR_SHMOPEN
                                 : Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            };
            self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            self->methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
                return Real(f)->pMethods->xShmUnmap(Real(f), remove);
            };
        }
        if (self->methods_.iVersion >= 3) {
            self->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), at, n, out);
            };
            self->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), at, p);
            };
        }
        ours->base.pMethods = &self->methods_;
        return SQLITE_OK;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::atomic<bool> failing_{false};
    bool registered_ = false;
};

}  // namespace rt::test
