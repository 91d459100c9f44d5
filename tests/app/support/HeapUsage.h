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

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM"), or 0 where the system does not
// tell.
inline qint64 processStatusBytes(const QByteArray &name)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = name + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// The resident size of the process, or 0 where the system does not tell.
inline qint64 residentBytes()
{
    return processStatusBytes("VmRSS");
}

// The largest resident size since the process started or since the last reset.
inline qint64 peakResidentBytes()
{
    return processStatusBytes("VmHWM");
}

// Sets the peak resident size back to the present one; false where the system does not let it.
inline bool resetPeakResident()
{
    QFile clearRefs("/proc/self/clear_refs");
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1 && clearRefs.flush();
}
