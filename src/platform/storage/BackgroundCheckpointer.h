#pragma once
// Copies a store's journal into its file on a thread of its own, so that no frame waits for
// the disk: the game's connection only appends commits to the "-wal" file (no fsync with
// synchronous NORMAL), and this thread, on a connection of its own, runs the checkpoints (two
// fsyncs each) whenever the journal has grown past a number of pages.
//
// A commit survives a killed game as soon as it is in the journal; a checkpoint only makes it
// safe from a power cut as well, and SQLite lets it run beside the writer.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace rt {

class BackgroundCheckpointer {
public:
    explicit BackgroundCheckpointer(std::string path) : path_(std::move(path)) {}
    ~BackgroundCheckpointer() { Stop(); }
    BackgroundCheckpointer(const BackgroundCheckpointer&) = delete;
    BackgroundCheckpointer& operator=(const BackgroundCheckpointer&) = delete;

    // Starts the thread (at open, so that nothing is made later, during play).
    void Start();
    // Asks for a checkpoint soon; returns at once. Requests made while one runs are merged.
    void Request();
    // Waits for the checkpoint under way (if any) and ends the thread.
    void Stop();
    // Checkpoints run so far (tests).
    int Completed() const;

private:
    void Work();

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool requested_ = false;
    bool stopping_ = false;
    int completed_ = 0;
};

}  // namespace rt
