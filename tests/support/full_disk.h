// A full disk for tests: while a FullDisk lives, files of this process cannot grow beyond a few
// bytes (root is held to it too), and a write beyond fails instead of raising SIGXFSZ.
#pragma once

#include <csignal>
#include <sys/resource.h>

class FullDisk
{
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = Saved;
        tiny.rlim_cur = 16;
        Filled = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, PreviousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Filled = false;

private:
    rlimit Saved{};
    void (*PreviousHandler)(int) = SIG_DFL;
};
