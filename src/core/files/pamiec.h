// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>

// How much memory this process may still take: what a reader may build from a file before it
// has to refuse it with "too large for this machine's memory".

// Where the answers are read; tests point them at folders of their own.
struct ZrodlaPamieci {
    QString meminfo = QStringLiteral("/proc/meminfo");
    QString grupaProcesu = QStringLiteral("/proc/self/cgroup");
    QString grupy = QStringLiteral("/sys/fs/cgroup");
    bool limityProcesu = true;  // the address-space and data limits of this process (setrlimit)
};

// The least of: the memory the machine has available (MemAvailable), the room left under the
// limits of this process's memory control group and of every group above it (cgroup v2, or v1's
// memory controller), and the room the process's address-space and data limits leave it.
std::uint64_t DostepnaPamiec(const ZrodlaPamieci& zrodla = {});
