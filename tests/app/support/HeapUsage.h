#pragma once

#include <QFile>
#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// From the sanitizer's allocator interface, whose header not every compiler ships.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// The bytes the program holds on the heap right now, in every thread. Under AddressSanitizer
// its own count, which leaves out the freed blocks it keeps in quarantine; otherwise the C
// library's, large mapped blocks included.
inline qint64 heapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// The resident size of the process, or 0 where the system does not tell.
inline qint64 residentBytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}
