// A whole process run by a benchmark, with its wall time, processor time and peak memory; and
// the median of a benchmark's rounds.
#pragma once

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace quv::bench {

struct Run
{
    double wallMs = 0;
    double cpuMs = 0; // user and system time of all its threads
    double peakMb = 0;
    int status = 0; // the exit status, or 128 when it did not exit
};

inline double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Starts `argv` with its standard streams on /dev/null and waits for it: the whole process, its
// start-up included. The peak is the kernel's maximum resident set of the child, which reads no
// lower than the benchmark's own at the fork.
inline Run runOnce(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return {now() - start, cpu, double(usage.ru_maxrss) * 1024 / 1e6,
            WIFEXITED(status) ? WEXITSTATUS(status) : 128};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace quv::bench
